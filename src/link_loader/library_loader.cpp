#include "link_loader/library_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace linkloader {
namespace {

// The six functions, typed by their one declaration in the interface header.
struct Functions {
  decltype(&::InitDDE) initDDE = nullptr;
  decltype(&::DapiRegister) dapiRegister = nullptr;
  decltype(&::DapiCommunicate) dapiCommunicate = nullptr;
  decltype(&::DapiGetAllText) dapiGetAllText = nullptr;
  decltype(&::DapiUnregister) dapiUnregister = nullptr;
  decltype(&::KillDDE) killDDE = nullptr;
};

// Forwards each call to the shared object. The handle is never closed: the library may still
// hold our callbacks, and closing before exit would cost the sanitizers its symbols.
class SharedLibrary final : public wadapi::Library {
 public:
  explicit SharedLibrary(const Functions& functions) : fn_(functions) {}

  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override {
    fn_.initDDE(title, onStatus, onEvent, onText);
  }
  void DapiRegister(const char* title) override { fn_.dapiRegister(title); }
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override {
    fn_.dapiCommunicate(title, mode, target, text);
  }
  void DapiGetAllText(const char* title) override { fn_.dapiGetAllText(title); }
  void DapiUnregister(const char* title) override { fn_.dapiUnregister(title); }
  void KillDDE() override { fn_.killDDE(); }

 private:
  Functions fn_;
};

// Looks up name in handle; a missing name is added to the comma-separated list missing.
template <typename Fn>
void Find(void* handle, const char* name, Fn& fn, std::string& missing) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    if (!missing.empty()) missing += ", ";
    missing += name;
    return;
  }
  // POSIX guarantees that a function's address returned by dlsym converts to its pointer type.
  fn = reinterpret_cast<Fn>(symbol);
}

}  // namespace

LoadResult LoadLibrary(const std::string& path) {
  std::error_code error;
  std::string absolute = std::filesystem::absolute(path, error).string();
  if (error) absolute = path;  // only an empty path fails here, and it names no file
  if (!std::filesystem::exists(absolute, error)) {
    return {nullptr, "no chat link library at " + absolute};
  }

  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return {nullptr, "the chat link library " + absolute +
                         " could not be opened: " + (reason != nullptr ? reason : "unknown error")};
  }

  Functions functions;
  std::string missing;
  Find(handle, "InitDDE", functions.initDDE, missing);
  Find(handle, "DapiRegister", functions.dapiRegister, missing);
  Find(handle, "DapiCommunicate", functions.dapiCommunicate, missing);
  Find(handle, "DapiGetAllText", functions.dapiGetAllText, missing);
  Find(handle, "DapiUnregister", functions.dapiUnregister, missing);
  Find(handle, "KillDDE", functions.killDDE, missing);
  if (!missing.empty()) {
    return {nullptr, "the chat link library " + absolute + " has no function " + missing};
  }
  return {std::make_unique<SharedLibrary>(functions), {}};
}

}  // namespace linkloader
