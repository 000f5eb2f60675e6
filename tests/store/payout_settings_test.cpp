#include "store/payout_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::LinkCall;
using testing_support::ReadBytes;
using testing_support::TestHost;

class PayoutSettings : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  std::filesystem::path File() const { return test.data.Path() / "vantorSettings.ini"; }
  void WriteFile(const std::string& bytes) const { testing_support::WriteBytes(File(), bytes); }
  TestHost test;
  // Bound when the fixture is built, before SetUp starts the host. Members are initialised in the
  // order they are declared, so test has to stay above this line.
  core::HostConsole& host = *test.host;
};

// Keys fall from 18 to 0 because each new key is put directly below its header, which leaves the
// one written last on top.
constexpr const char* kFirstSave =
    "[Payout]\r\n18=5000\r\n17=100\r\n16=1000\r\n15=1000\r\n14=1000\r\n13=1500\r\n12=2000\r\n"
    "11=2500\r\n10=3000\r\n9=3500\r\n8=4000\r\n7=5000\r\n6=6000\r\n5=7000\r\n4=8000\r\n3=9000\r\n"
    "2=10000\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n\r\n[Wilds]\r\nMultiplier=1\r\n"
    "\r\n[Devil]\r\nMultiplier=1\r\n";

TEST_F(PayoutSettings, TheFirstSaveIntoAMissingFileGivesTheDefaultsLayout) {
  store::SavePayouts(host);
  EXPECT_EQ(ReadBytes(File()), kFirstSave);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("Payouts, Rounds, and Machine Settings saved to vantorSettings.ini"));
}

TEST_F(PayoutSettings, SaveChangeAndLoadBringsEveryValueBackWithTheReadOuts) {
  // Fields are kept as text, so a value with a comma and an empty one must come back exactly as
  // they were.
  host.PayAmmt[0] = "1,000";
  host.PayAmmt[16] = "";
  host.PayAmmt[18] = "777";
  host.RoundBox[1] = "12";
  host.SetSlider("HScroll3", 5);
  host.SetSlider("HScroll2", 0);
  store::SavePayouts(host);
  // The copy is taken after the save and before the fields are overwritten, so the load has to
  // restore what was there when saving.
  const auto saved = host.PayAmmt;
  for (auto& field : host.PayAmmt) field = "x";
  // The keys in the file of a first save end at 18, yet the whole array is compared below, so the
  // load must bring this field back too.
  host.PayAmmt[19] = " : (";
  host.RoundBox[1] = "99";
  host.SetSlider("HScroll3", 14);
  host.SetSlider("HScroll2", 9);
  store::LoadPayouts(host);
  EXPECT_EQ(host.PayAmmt, saved);
  EXPECT_EQ(host.RoundBox[1], "12");
  EXPECT_EQ(host.WildLbl(), "5");
  EXPECT_EQ(host.DevilLbl(), "0");
  EXPECT_EQ(test.messages.boxes.back(), "Loaded Payouts, Rounds, and Machine Settings");
}

TEST_F(PayoutSettings, LaterSavesReplaceValuesInTheirOwnLines) {
  // The keys start out of order. Those already there keep their lines and get new values, while 18
  // down to 3 are inserted below the header; this is why 3=9000 ends up directly above 0=50000.
  WriteFile("[Rounds]\r\nTotal=3\r\n\r\n[Payout]\r\n0=1\r\n2=1\r\n1=1\r\n");
  store::SavePayouts(host);
  const std::string bytes = ReadBytes(File());
  EXPECT_TRUE(bytes.starts_with("[Rounds]\r\nTotal=25\r\n\r\n[Payout]\r\n18=5000\r\n")) << bytes;
  EXPECT_THAT(bytes, ::testing::HasSubstr("3=9000\r\n0=50000\r\n2=10000\r\n1=20000\r\n"));
}

TEST_F(PayoutSettings, AMultiplierThatCannotMoveItsSliderLeavesIt) {
  struct Case {
    const char* stored;
    int wild;
  };
  const Case cases[] = {
      {"", 3},    {"abc", 3}, {"0", 3},     {"15", 3},  {"1e9", 3},   {" 7 ", 7},
      {"2.5", 2}, {"3.5", 4}, {"13.6", 14}, {"0.5", 3}, {"14.5", 14}, {"1,0", 3},
  };
  for (const Case& c : cases) {
    host.SetSlider("HScroll3", 3);
    WriteFile(std::string("[Payout]\r\n0=1\r\n\r\n[Wilds]\r\nMultiplier=") + c.stored + "\r\n");
    store::LoadPayouts(host);
    EXPECT_EQ(host.HScroll3().value, c.wild) << '"' << c.stored << '"';
    EXPECT_EQ(host.WildLbl(), std::to_string(c.wild));
  }
}

// "[ Load ]" from a file that is not there, holds nothing or cannot be read loads nothing: the
// operator is told and every field keeps its value.
TEST_F(PayoutSettings, AFileThatIsNotThereOrCannotBeReadLoadsNothing) {
  struct Case {
    const char* what;
    const char* bytes;  // null: no file; "/": a folder in its place
    const char* told;
  };
  // A file whose entries all stand in other sections is no settings file: loading it would
  // empty the whole table.
  for (const Case& c :
       {Case{"missing", nullptr, "there is no settings file"},
        Case{"empty", "", "there is no settings file"},
        Case{"no payout entry", "[Rounds]\r\nTotal=3\r\n\r\n[Wilds]\r\nMultiplier=2\r\n",
             "or it holds nothing. \"[ Save ]\" writes one."},
        Case{"a payout header alone", "[Payout]\r\n\r\n[Rounds]\r\nTotal=3\r\n",
             "or it holds nothing"},
        Case{"a folder", "/", "not a regular file"}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(File());
    if (c.bytes != nullptr && std::string(c.bytes) == "/") {
      std::filesystem::create_directory(File());
    } else if (c.bytes != nullptr) {
      WriteFile(c.bytes);
    }
    host.PayAmmt[3] = "123";
    host.SetSlider("HScroll3", 5);
    test.messages.boxes.clear();
    store::LoadPayouts(host);
    EXPECT_EQ(host.PayAmmt[3], "123");
    EXPECT_EQ(host.RoundBox[1], "25");
    EXPECT_EQ(host.HScroll3().value, 5);
    ASSERT_EQ(test.messages.boxes.size(), 1u);
    EXPECT_THAT(test.messages.boxes[0], ::testing::StartsWith("Nothing was loaded: "));
    EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr(c.told));
    EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr(File().string()));
  }
  std::filesystem::remove_all(File());
  store::LoadPayouts(host);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// A file with entries but without a section still empties what it lacks, as a load always did.
TEST_F(PayoutSettings, AFileWithoutTheRoundsSectionEmptiesTheRoundTotal) {
  // Keys missing from a section and sections missing from the file both give empty fields, in
  // contrast to a missing file, which leaves the fields alone.
  WriteFile("[Payout]\r\n0=7\r\n");
  store::LoadPayouts(host);
  EXPECT_EQ(host.PayAmmt[0], "7");
  EXPECT_EQ(host.PayAmmt[1], "");
  EXPECT_EQ(host.RoundBox[1], "");
  EXPECT_THAT(test.messages.boxes, ElementsAre("Loaded Payouts, Rounds, and Machine Settings"));
}

// An editor that saves a UTF-8 byte order mark hides no header: the values under it load, and the
// next save replaces them in place, without the mark, rather than adding a second section.
TEST_F(PayoutSettings, AByteOrderMarkBeforeTheFirstHeaderHidesNothing) {
  WriteFile("\xEF\xBB\xBF[Payout]\r\n0=777\r\n18=6000\r\n");
  store::LoadPayouts(host);
  EXPECT_EQ(host.PayAmmt[0], "777");
  EXPECT_EQ(host.PayAmmt[18], "6000");
  EXPECT_EQ(host.PayAmmt[1], "");
  EXPECT_EQ(test.messages.boxes.back(), "Loaded Payouts, Rounds, and Machine Settings");
  host.PayAmmt[0] = "888";
  store::SavePayouts(host);
  const std::string bytes = ReadBytes(File());
  EXPECT_TRUE(bytes.starts_with("[Payout]\r\n")) << testing_support::Shown(bytes);
  EXPECT_EQ(bytes.find("[Payout]", 1), std::string::npos) << testing_support::Shown(bytes);
  EXPECT_THAT(bytes, ::testing::HasSubstr("\r\n0=888\r\n18=6000\r\n"));
}

// Settings whose text would be larger than a load reads are not saved: the file stays as it was.
TEST_F(PayoutSettings, SettingsTooLargeToLoadAreNotSaved) {
  store::SavePayouts(host);
  host.PayAmmt[3] = std::string(store::kLargestIniFile, '9');
  test.messages.boxes.clear();
  store::SavePayouts(host);
  EXPECT_EQ(ReadBytes(File()), kFirstSave);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("The settings were not saved: cannot write " + File().string() +
                          ": it would be larger than 64 MiB, which the host could not read back; "
                          "the file stays as it was"));
}

TEST_F(PayoutSettings, SendPayoutsNowSpeaksTheEighteenValues) {
  // The values of keys 0 to 17 are spoken in rising order; the 5000 stored under key 18 is not
  // among them.
  store::SayPayouts(host);
  EXPECT_THAT(test.link.calls,
              ElementsAre(LinkCall{"DapiCommunicate",
                                   {"Spinvane Hoster", "0", "",
                                    "Payouts:50000:20000:10000:9000:8000:7000:6000:5000:4000:"
                                    "3500:3000:2500:2000:1500:1000:1000:1000:100"}}));
  EXPECT_TRUE(test.messages.boxes.empty());
}

TEST_F(PayoutSettings, AFolderThatCannotBeWrittenIsToldAndNotReportedAsSaved) {
  host.ports.folders.data = testing_support::RemovedFolder(test.data);
  store::SavePayouts(host);
  ASSERT_EQ(test.messages.boxes.size(), 2u);  // the folder's removal is told first
  EXPECT_THAT(test.messages.boxes[1], ::testing::StartsWith("The settings were not saved: "));
}

}  // namespace
