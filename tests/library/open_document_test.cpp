/*
 * Checks which targets OpenDocument hands to the desktop and how it reports the outcome. The
 * fixture's ui supplies the shell code and records the opened addresses and the message boxes. The
 * tests set a code, make the call, then compare the return value, the shared ShellResult and those
 * records.
 */
#include "library/open_document.h"

#include <string>
#include <vector>

#include "support/library_fixture.h"

using namespace rafton;

namespace {

class OpenDocumentTest : public LibraryTest {};

TEST_F(OpenDocumentTest, AcceptedWebAddressReachesTheDesktopSilently) {
  for (const char* address : {"http://www.example.com/rf/", "https://example.com/contact/",
                              "HTTPS://Example.com"}) {
    // The records would otherwise still hold the previous address, and opened() must equal exactly
    // one.
    ui.Clear();
    ui.SetShellCode(42);
    EXPECT_TRUE(OpenDocument(address)) << address;
    EXPECT_EQ(ui.opened(), std::vector<std::string>{address});
    EXPECT_EQ(ShellResult, 42);
    EXPECT_TRUE(ui.boxes().empty());
  }
  // 33 is the lowest code that counts as success; 32 is still a failure in the test of other codes
  // below.
  ui.SetShellCode(33);
  EXPECT_TRUE(OpenDocument("http://example.com"));
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(OpenDocumentTest, NoAssociationNamesTheTarget) {
  ui.SetShellCode(31);
  EXPECT_FALSE(OpenDocument("http://example.com/a"));
  EXPECT_EQ(ShellResult, 31);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Rafton no file association for http://example.com/a found on your system.");
  EXPECT_EQ(ui.boxes()[0].title, "Browser Unavailable");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
}

TEST_F(OpenDocumentTest, OtherShellCodesShowTheirDigits) {
  // 30 and 32 sit on either side of 31, so the no-association text must be tied to 31 exactly.
  for (const int code : {0, 2, 30, 32}) {
    ui.Clear();
    ui.SetShellCode(code);
    EXPECT_FALSE(OpenDocument("https://example.com"));
    EXPECT_EQ(ShellResult, code);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text,
              "Rafton encountered problem with your browser.(Error" + std::to_string(code) + ")");
    EXPECT_EQ(ui.boxes()[0].title, "Browser Unavailable");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  }
}

TEST_F(OpenDocumentTest, AnythingButAWebAddressIsRefusedBeforeTheDesktop) {
  for (const std::string target :
       {"file:///etc/passwd", "/etc/passwd", "passwd", "javascript:alert(1)", "", "ftp://example.com",
        "http:///etc/passwd", "http://", "https:", "http:example.com", "mailto:a@example.com",
        "http://example.com/a b", "http://example.com/\n/bin/sh", "xhttp://example.com"}) {
    ui.Clear();
    // This code would mean success, so the false result and the 31 below can only come from the
    // refusal itself.
    ui.SetShellCode(42);
    EXPECT_FALSE(OpenDocument(target)) << target;
    EXPECT_TRUE(ui.opened().empty()) << target;
    EXPECT_EQ(ShellResult, 31);
    ASSERT_EQ(ui.boxes().size(), 1u) << target;
    EXPECT_EQ(ui.boxes()[0].text, "Rafton no file association for " + target + " found on your system.");
    EXPECT_EQ(ui.boxes()[0].title, "Browser Unavailable");
  }
}

}  // namespace
