/*
 * Feeds answer bodies as plain text to the parsers for a new user id, the top list and a seed
 * ticket. GetUserID reports a bad body as an empty string, while the other two return an empty
 * optional, which keeps "no list" apart from "a list without rows". A top list is taken whole or
 * not at all, but just up to the number of rows asked for.
 */
#include <gtest/gtest.h>

#include "online/Parse.h"

using Zellory::Parse;
using Zellory::SeedTicket;
using Zellory::UserInfo;

TEST(ParseGetUserID, TakesOnlyAStringAtDataUserId) {
  // The shape is strict: the number 42 is not turned into "42", and an id outside data or in a
  // cut-off body does not count.
  const struct {
    const char* body;
    const char* id;
  } cases[] = {
      {R"({"data":{"user_id":"42"}})", "42"},
      {R"({"data":{"user_id":"AbC123"},"extra":1})", "AbC123"},
      {R"({"data":{"user_id":42}})", ""},
      {R"({"data":{"user_id":null}})", ""},
      {R"({"data":{"id":"42"}})", ""},
      {R"({"data":["42"]})", ""},
      {R"({"user_id":"42"})", ""},
      {R"(["42"])", ""},
      {R"("42")", ""},
      {"", ""},
      {"<html>502 Bad Gateway</html>", ""},
      {R"({"data":{"user_id":"42")", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse::GetUserID(c.body), c.id) << c.body;
}

TEST(ParseGetTopUser, ReadsRowsInOrderWithTextForms) {
  const auto read = Parse::GetTopUser(R"({"data":[
      {"member_id":"a1","user_name":"Ann","country":"English","created_at":"2026-12-23T04:26:40Z","score":"42"},
      {"member_id":7,"user_name":null,"country":null,"created_at":null,"score":42}]})",
                                      100);
  ASSERT_TRUE(read);
  const std::vector<UserInfo>& list = *read;
  ASSERT_EQ(list.size(), 2u);
  // order counts from 0; the popup shows this row as place 1.
  EXPECT_EQ(list[0].order, 0);
  EXPECT_EQ(list[0].userid, "a1");
  EXPECT_EQ(list[0].username, "Ann");
  EXPECT_EQ(list[0].country, "English");
  EXPECT_EQ(list[0].createDate, "2026-12-23T04:26:40Z");
  EXPECT_EQ(list[0].highscore, 42);
  EXPECT_EQ(list[1].order, 1);
  // A numeric id becomes its digits here, although GetUserID refuses one.
  EXPECT_EQ(list[1].userid, "7");
  // null is accepted for the name, country and date and reads as empty text. For the id or the
  // score it spoils the list, as the next test shows.
  EXPECT_EQ(list[1].username, "");
  EXPECT_EQ(list[1].country, "");
  EXPECT_EQ(list[1].createDate, "");
  // A JSON string and a JSON number holding the same digits give the same score.
  EXPECT_EQ(list[1].highscore, list[0].highscore);
}

TEST(ParseGetTopUser, AnythingOffTheShapeIsNoList) {
  const std::string good = R"({"member_id":"a","user_name":"A","country":"","created_at":"","score":1})";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Runs from bodies that are no list to rows with one wrong field. A missing created_at fails
  // where null would pass, "1.5" fails where "42" passes, and 99999999999 is above 2147483647, the
  // largest signed 32-bit value.
  const std::string bodies[] = {
      "",
      "not json",
      "[]",
      R"({"data":{}})",
      R"({"rows":[]})",
      R"({"data":[1]})",
      R"({"data":[{"member_id":"a","user_name":"A","country":"","score":1}]})",
      R"({"data":[{"member_id":null,"user_name":"A","country":"","created_at":"","score":1}]})",
      R"({"data":[{"member_id":"a","user_name":"A","country":"","created_at":"","score":null}]})",
      R"({"data":[{"member_id":"a","user_name":"A","country":"","created_at":"","score":"1.5"}]})",
      R"({"data":[{"member_id":"a","user_name":"A","country":"","created_at":"","score":"x"}]})",
      R"({"data":[{"member_id":"a","user_name":"A","country":"","created_at":"","score":99999999999}]})",
      // Written back as text, a deep value would recurse once per level.
      R"({"data":[{"member_id":)" + deep + R"(,"user_name":"A","country":"","created_at":"","score":1}]})",
      R"({"data":[)" + deep + "]}",
      // One broken row spoils the list, wherever it is.
      R"({"data":[)" + good + ",1]}",
  };
  // The nested bodies are over 200,000 characters long, so a failure prints just the first 120.
  for (const std::string& body : bodies) EXPECT_FALSE(Parse::GetTopUser(body, 100)) << body.substr(0, 120);
  EXPECT_TRUE(Parse::GetTopUser(R"({"data":[]})", 100)->empty()) << "an empty list is a list";
  EXPECT_EQ(Parse::GetTopUser(R"({"data":[)" + good + "," + good + "]}", 100)->size(), 2u);
}

// Rows past the number asked for are not read, even broken ones.
TEST(ParseGetTopUser, StopsAtTheRowsAskedFor) {
  const std::string row = R"({"member_id":"a","user_name":"A","country":"","created_at":"","score":1})";
  std::string body = R"({"data":[)" + row;
  // One row plus 19999 more makes 20000.
  for (int k = 1; k < 20000; ++k) body += "," + row;
  EXPECT_EQ(Parse::GetTopUser(body + "]}", 100)->size(), 100u);
  // The broken element is number 20001, far past the 100 rows read, so it does no harm; within the
  // limit it would spoil the list.
  EXPECT_EQ(Parse::GetTopUser(body + ",1]}", 100)->size(), 100u);
  // The limit is a ceiling: fewer rows are no error.
  EXPECT_EQ(Parse::GetTopUser(R"({"data":[)" + row + "]}", 100)->size(), 1u);
}

// An issued seed is read only in the service's shape; its ticket text comes back the same from a save.
TEST(ParseGetSeedTicket, ReadsTheServicesShapeOnly) {
  const std::optional<SeedTicket> ticket =
      Parse::GetSeedTicket(R"({"data":{"seed":"18446744073709551615","issued_at":1767225600000,"signature":"0a9f"}})");
  ASSERT_TRUE(ticket);
  // 2^64 - 1, the largest unsigned 64-bit value. One more, 18446744073709551616, is refused below
  // and does not wrap to 0.
  EXPECT_EQ(ticket->seed, 18446744073709551615ull);
  EXPECT_EQ(ticket->issuedAt, 1767225600000);
  EXPECT_EQ(ticket->signature, "0a9f");
  EXPECT_EQ(SeedTicket::FromText(ticket->Text()), ticket);

  // One character too long, but made of a letter that is allowed, so the length is the sole reason
  // to refuse it.
  const std::string longSignature(SeedTicket::maxSignature + 1, 'a');
  // The types are fixed: the seed must be a string of digits and issued_at a whole JSON number,
  // not the other way round. The signature takes "0a9f" but not upper-case "AB".
  const std::string bodies[] = {
      "",
      "not json",
      R"({"data":[]})",
      R"({"data":{"seed":5,"issued_at":1,"signature":"ab"}})",
      R"({"data":{"seed":"5","issued_at":"1","signature":"ab"}})",
      R"({"data":{"seed":"5","issued_at":1.5,"signature":"ab"}})",
      R"({"data":{"seed":"-5","issued_at":1,"signature":"ab"}})",
      R"({"data":{"seed":"18446744073709551616","issued_at":1,"signature":"ab"}})",
      R"({"data":{"seed":"5","issued_at":1,"signature":"AB"}})",
      R"({"data":{"seed":"5","issued_at":1,"signature":""}})",
      R"({"data":{"seed":"5.1","issued_at":1,"signature":"ab"}})",
      R"({"data":{"seed":"5","issued_at":1,"signature":")" + longSignature + R"("}})",
      R"({"data":{"seed":"5","issued_at":1}})",
  };
  for (const std::string& body : bodies) EXPECT_FALSE(Parse::GetSeedTicket(body)) << body.substr(0, 120);
}
