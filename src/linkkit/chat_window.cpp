#include "linkkit/chat_window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace linkkit {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::size_t PageBytes() {
  static const auto bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return bytes;
}

std::size_t WholePages(std::size_t bytes) {
  const std::size_t page = PageBytes();
  return (bytes + page - 1) / page * page;
}

}  // namespace

ChatWindow::ChatWindow(std::size_t scrollback) : scrollback_(std::max<std::size_t>(scrollback, 1)) {
  Reserve(1);
}

ChatWindow::~ChatWindow() { ::munmap(bytes_, capacity_); }

// Room for bytes and the NUL after them. Growing doubles the mapping, but a page holds memory only
// once it is written.
void ChatWindow::Reserve(std::size_t bytes) {
  if (bytes + 1 <= capacity_) return;
  const std::size_t wanted = WholePages(std::max(bytes + 1, 2 * capacity_));
  void* mapped = capacity_ == 0 ? ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                : ::mremap(bytes_, capacity_, wanted, MREMAP_MAYMOVE);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<char*>(mapped);
  capacity_ = wanted;
}

std::uint64_t ChatWindow::Append(std::string_view line) {
  const std::size_t length = line.size() + kLineEnd.size();
  if (length > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a chat line of 4 GiB or more");
  }
  Reserve(end_ + length);
  std::memcpy(bytes_ + end_, line.data(), line.size());
  end_ += line.size();
  std::memcpy(bytes_ + end_, kLineEnd.data(), kLineEnd.size());
  end_ += kLineEnd.size();
  bytes_[end_] = '\0';
  lengths_.push_back(static_cast<std::uint32_t>(length));
  while (lengths_.size() > scrollback_) {
    start_ += lengths_.front();
    lengths_.pop_front();
  }
  DropScrolledAway();
  return added_++;
}

// Once the lines scrolled away take more room than the shown ones, the shown ones move to the
// front in place and the pages after them are given back, so the window never holds more than
// twice its text.
void ChatWindow::DropScrolledAway() {
  const std::size_t shown = end_ - start_;
  if (start_ < PageBytes() || start_ < shown) return;
  std::memmove(bytes_, bytes_ + start_, shown + 1);
  start_ = 0;
  end_ = shown;
  const std::size_t kept = WholePages(end_ + 1);
  if (kept < capacity_) ::madvise(bytes_ + kept, capacity_ - kept, MADV_DONTNEED);
}

std::string_view ChatWindow::View() const { return {bytes_ + start_, end_ - start_}; }

}  // namespace linkkit
