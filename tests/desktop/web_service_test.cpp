/*
 * Checks how web-service addresses are built from a base, a path and query pairs, and how replies
 * are judged to carry information.
 */
#include "desktop/web_service.h"

#include <gtest/gtest.h>

namespace flexel::desktop {
namespace {

TEST(WebService, NoServiceMeansNoAddress) {
  EXPECT_EQ(WebServiceAddress("", "/windowsflexel/v7/moreinfo7.0.php", {{"verb", "hablar"}}), "");
}

TEST(WebService, AddressWithEncodedQuery) {
  // Spaces, & and UTF-8 bytes are percent-encoded, and base and path meet at exactly one slash.
  EXPECT_EQ(WebServiceAddress("http://127.0.0.1:8080/", "/windowsflexel/v7/moreinfo7.0.php",
                              {{"language", "SPA"}, {"verb", "ir a casa&\xc3\xb1"}}),
            "http://127.0.0.1:8080/windowsflexel/v7/moreinfo7.0.php?language=SPA&verb=ir%20a%20casa%26%C3%B1");
  EXPECT_EQ(WebServiceAddress("http://h", "x"), "http://h/x");
}

TEST(WebService, OnlyAFetchedReplyWithoutTheMarkHasInformation) {
  EXPECT_TRUE(ReplyHasInformation("<p>hablar: more</p>"));
  EXPECT_FALSE(ReplyHasInformation("Flexel:NOINFO"));
  EXPECT_FALSE(ReplyHasInformation(""));  // nothing could be fetched
}

}  // namespace
}  // namespace flexel::desktop
