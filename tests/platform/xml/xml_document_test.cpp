/*
 * Tests XmlDocument on fixture files. OpenFile reads a file and Root gives the XmlElement to walk
 * by index or by name. Lookups that miss return a null element that can be chained further. Any
 * failure to open or parse throws FileError with a "path:line: reason" message. Other tests cover
 * text trimming, attributes returned as optionals, conversion of a Windows-1252 file to UTF-8,
 * entities that are refused or left unexpanded, and moving a document.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::xml {
namespace {

// FLEXEL_TEST_DATA is a macro the build must define; fixtures sit in its xml subdirectory.
std::string Fixture(const std::string& name) {
  return std::string(FLEXEL_TEST_DATA) + "/xml/" + name;
}

TEST(XmlDocument, WalksElementsByIndexAndByName) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_basic.xml"));
  XmlElement root = doc.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Name(), "languages");
  // The comment and the white space between elements are not children.
  EXPECT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(root.Child(0).Name(), "file");
  // Index 3 is one past the last of the three children; neither it nor -1 throws, both give a null
  // element.
  EXPECT_FALSE(root.Child(3));
  EXPECT_FALSE(root.Child(-1));
  // By name: the first in document order.
  EXPECT_EQ(root.Child("language").Child("info").Child("name").Text(), "Español");
  EXPECT_FALSE(root.Child("nothing"));
  // Chaining from a null element stays null, so a path of lookups needs no check at each step.
  EXPECT_FALSE(root.Child("nothing").Child("deeper"));
  // Children() holds the same three elements ChildCount reports.
  EXPECT_EQ(root.Children().size(), 3u);
}

TEST(XmlDocument, TextIsTrimmedConcatenatedCharacterData) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_basic.xml"));
  XmlElement root = doc.Root();
  EXPECT_EQ(root.Child("file").Child("description").Text(), "Sample file");
  // RawText keeps the surrounding spaces that Text trims.
  EXPECT_EQ(root.Child("file").Child("description").RawText(), "  Sample file  ");
  EXPECT_EQ(root.Child(2).Child("mixed").Text(), "ab<c>d");
  // An element with no content gives an empty string, not an error.
  EXPECT_EQ(root.Child(1).Child("info").Child("empty").Text(), "");
}

TEST(XmlDocument, MissingAttributeDiffersFromEmpty) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_basic.xml"));
  XmlElement second = doc.Root().Child(2);
  // An attribute written with an empty value is an engaged optional holding "", unlike an absent
  // one.
  EXPECT_EQ(second.Attribute("present"), std::optional<std::string>(""));
  EXPECT_EQ(second.Attribute("filled"), std::optional<std::string>("yes"));
  EXPECT_EQ(second.Attribute("absent"), std::nullopt);
  EXPECT_EQ(second.AttributeOr("absent", "x"), "x");
  // A default XmlElement has no attributes at all.
  EXPECT_EQ(XmlElement().Attribute("any"), std::nullopt);
}

TEST(XmlDocument, DecodesWindows1252ToUtf8) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_cp1252.xml"));
  EXPECT_EQ(doc.Root().Child("language").Child("info").Child("name").Text(),
            "Fran\u00e7ais \u20ac \u00bd");
}

TEST(XmlDocument, MalformedDocumentNamesFileLineAndReason) {
  const std::string path = Fixture("dom_malformed.xml");
  EXPECT_THROW_MSG((void)XmlDocument::OpenFile(path), FileError,
                   path + ":4: Opening and ending tag mismatch: info line 4 and language");
}

TEST(XmlDocument, MissingFileIsAFileError) {
  const std::string path = Fixture("no_such_file.xml");
  // Only the path is checked in the message, not the rest of it.
  const auto error =
      test_support::Caught<FileError>([&] { (void)XmlDocument::OpenFile(path); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_NE(std::string(error->what()).find(path), std::string::npos) << error->what();
}

TEST(XmlDocument, BillionLaughsIsRefused) {
  // In an attribute and in element content; the line is the document's, not the entity's.
  for (const auto& [name, line] :
       {std::pair{"dom_laughs.xml", 14}, {"dom_laughs_content.xml", 15}}) {
    const std::string path = Fixture(name);
    // Tags any failure with the fixture name, since both share one loop.
    SCOPED_TRACE(name);
    EXPECT_THROW_MSG((void)XmlDocument::OpenFile(path), FileError,
                     path + ":" + std::to_string(line) + ": Detected an entity reference loop");
  }
}

TEST(XmlDocument, ExternalEntitiesAreNotLoaded) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_external.xml"));
  const std::string text = doc.Root().Child("item").Text();
  // The text must hold nothing from the external file.
  EXPECT_EQ(text.find("TOP-SECRET"), std::string::npos);
  // The reference stays in the text literally.
  EXPECT_EQ(text, "before &secret; after");
  // Internal entities are not expanded either.
  EXPECT_EQ(doc.Root().Child("other").Text(), "hello &who;");
}

TEST(XmlDocument, MovedFromDocumentIsClosed) {
  XmlDocument doc = XmlDocument::OpenFile(Fixture("dom_basic.xml"));
  XmlDocument other = std::move(doc);
  EXPECT_TRUE(other.IsOpen());
  // Moving leaves the source closed, and its Root is null.
  EXPECT_FALSE(doc.IsOpen());  // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(doc.Root());    // NOLINT(bugprone-use-after-move)
  // FileName is the path as given to OpenFile.
  EXPECT_EQ(other.FileName(), Fixture("dom_basic.xml"));
}

}  // namespace
}  // namespace flexel::xml
