/*
 * Checks InfoPageText, which builds a language's HTML information page from an automation object
 * and an InfoPageInput. It also checks CodeLookupAddress, which builds the code-lookup link, and
 * WriteFlag, which turns a flag image into flag.png beside the page. FakeObject and FakeCollection
 * supply properties by name, and Fail marks one as failing. This shows which properties the page
 * reads and what it leaves out when a value is empty or fails.
 */
#include "desktop/info_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file/whole_file.h"
#include "platform/imaging/imaging.h"
#include "tests/desktop/fake_object.h"

namespace flexel::desktop {
namespace {

using automation::IDispatch;
using automation::RefPtr;
using automation::Variant;
using testing::FakeCollection;
using testing::FakeObject;

// Wraps a fake as an IDispatch variant so it can be another fake's property or a collection item;
// D below wraps it as the Dispatch handle the functions under test take.
Variant Obj(const RefPtr<FakeObject>& o) { return Variant(RefPtr<IDispatch>(o.get())); }
automation::Dispatch D(const RefPtr<FakeObject>& o) {
  return automation::Dispatch(RefPtr<IDispatch>(o.get()));
}

RefPtr<FakeObject> Country(const std::string& name) {
  auto c = FakeObject::Make();
  c->Set("name", Variant(name));
  return c;
}

// Filled by position in Book({...}): author, isbn, name, publisher, edition, place, year, serie;
// place and year go to printplace and printyear.
struct BookFields {
  std::string author, isbn, name, publisher;
  int edition = 0;
  std::string place;
  int year = 0;
  std::string serie;
};

RefPtr<FakeObject> Book(const BookFields& f) {
  auto b = FakeObject::Make();
  b->Set("author", Variant(f.author)).Set("ISBN", Variant(f.isbn)).Set("name", Variant(f.name));
  b->Set("publisher", Variant(f.publisher)).Set("edition", Variant(f.edition));
  b->Set("printplace", Variant(f.place)).Set("printyear", Variant(f.year));
  b->Set("serie", Variant(f.serie));
  return b;
}

RefPtr<FakeObject> Language(const std::string& summary, int population) {
  auto l = FakeObject::Make();
  l->Set("Summary", Variant(summary)).Set("Population", Variant(population));
  // This free HTML is copied into the page as it stands, between the first hr and the distribution
  // heading.
  l->Set("HTML", Variant("<p>Free text</p>"));
  // Three countries show the join: names separated by comma and space and closed by a full stop.
  l->Set("wherespoken",
         Obj(FakeCollection({Obj(Country("A")), Obj(Country("B")), Obj(Country("C"))})));
  l->Set("references", Obj(FakeCollection({})));
  return l;
}

// Population 0 leaves out its paragraph. Empty book fields are dropped with their separator, each
// kept field ends with a full stop and space, and an ISBN turns the title into a search link. The
// code link lower-cases the code.
TEST(InfoPage, WholePageExactText) {
  auto language = Language("A Romance language.", 0);
  language->Set(
      "references",
      Obj(FakeCollection({Obj(Book({"Butt", "0340662522", "Spanish Grammar", "", 0, "", 0, ""})),
                          Obj(Book({"", "", "", "Larousse", 2, "Paris", 1999, ""}))})));
  const InfoPageInput input{"Spanish", "ES", "Indo-European", "", "https://service.test"};
  EXPECT_EQ(
      InfoPageText(D(language), input),
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
      "rel=\"stylesheet\" href=\"style.css\"><title>Spanish</title></head><body><h1>Spanish</h1>"
      "<p><b>SIL code: </b><a "
      "href=\"https://service.test/windowsflexel/system/jumper.asp?sil=es\">ES</a></p>"
      "<p><b>Classification: </b>Indo-European</p><p><b>Summary: </b>A Romance "
      "language.</p><hr>\r\n"
      "<p>Free text</p>\r\n"
      "<h2>Geographic distribution</h2>A, B, C.\r\n"
      "<h2>References:</h2><ul><li>Butt. <a href=\"https://www.amazon.com/s?k=0340662522\"><span "
      "style=\"text-decoration:underline;\">Spanish Grammar</span></a>. ISBN 0340662522. "
      "</li><li>Larousse. 2. Paris. 1999. </li></ul><hr>\r\n"
      "</body></html>\r\n");
}

// A two-letter code goes in the sil parameter and a four-letter one in silx, both lower-cased.
TEST(InfoPage, CodeLookupKeyByLength) {
  EXPECT_EQ(CodeLookupAddress("https://s", "EN"),
            "https://s/windowsflexel/system/jumper.asp?sil=en");
  EXPECT_EQ(CodeLookupAddress("https://s", "CMNX"),
            "https://s/windowsflexel/system/jumper.asp?silx=cmnx");
}

// An empty service address leaves the code as plain text. An empty summary drops its paragraph
// while an empty classification keeps an empty one. Failing HTML and references become empty lines
// instead of errors.
TEST(InfoPage, OptionalPiecesAndNoServiceMeansNoLink) {
  auto language = Language("", 1000);
  language->Set("wherespoken", Obj(FakeCollection({Obj(Country("Spain"))})));
  language->Fail("HTML", "no HTML");
  language->Fail("references", "no books");
  const std::string page = InfoPageText(D(language), {"Spanish", "ES", "", "", ""});
  EXPECT_NE(page.find("<p><b>SIL code: </b>ES</p><p><b>Classification: </b></p><p><b>Population: "
                      "</b>1000</p><hr>\r\n\r\n<h2>Geographic distribution</h2>Spain.\r\n\r\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("Summary"), std::string::npos);
  EXPECT_EQ(page.find("href=\"http"), std::string::npos);
}

// WriteFlag reads the file named by flagimage, writes it as flag.png in the html folder and
// returns an img tag. An empty flagimage returns an empty string and deletes a flag.png left from
// before.
TEST(InfoPage, FlagBecomesPngAndMissingFlagRemovesTheOld) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flexel_flag_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string html = dir.string() + "/";
  // A 2 by 1 image with four channel values per pixel; its first value, 255, is checked after the
  // round trip through BMP and PNG.
  imaging::Image image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  imaging::WriteBmp(html + "source.bmp", image);
  auto language = FakeObject::Make();
  language->Set("flagimage", Variant(html + "source.bmp"));
  EXPECT_EQ(WriteFlag(D(language), html), "<img src=\"flag.png\" align=\"right\">");
  const imaging::Image png = imaging::DecodeImage(file::ReadFileWhole(html + "flag.png", 1u << 20));
  EXPECT_EQ(png.width, 2);
  EXPECT_EQ(png.pixels[0], 255);
  language->Set("flagimage", Variant(""));
  EXPECT_EQ(WriteFlag(D(language), html), "");
  EXPECT_FALSE(std::filesystem::exists(html + "flag.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace flexel::desktop
