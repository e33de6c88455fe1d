/*
 * Starts the real server program on a temporary data folder, talks to it over HTTP, and checks
 * that a high score is taken when its game record replays to the claimed points. PlayBot plays a
 * whole game on the board model and returns the record with its score; the tests post that pair as
 * it is, or after damaging it. Start has to run before a request, because it creates the server,
 * the client and the member that scores are posted for. A seed from NewGame carries the signature
 * that PostScore sends back with the record.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "ServerProgram.h"
#include "board/model/Board.h"
#include "board/model/GameRecord.h"
#include "board/model/GameReplay.h"
#include "board/model/HexNeighbours.h"
#include "board/model/UnlockedValues.h"

namespace {

using nlohmann::json;
using Zellory::Coords;
using Zellory::GameRecord;

constexpr const char* token = "VerifyToken0123456789ab";
constexpr const char* secret = "the-seed-secret-of-this-test-0123";

// A game of a plain bot on the board model: the first landing in board order that fits, until the
// board is full. Its record plays again to `score`.
struct BotGame {
  GameRecord record;
  long long score = 0;
};

// The record and the random stream start from the same seed, so a replay that knows just the
// board, the seed and the moves meets the same pieces. The caller gets the score summed from the
// model's own steps.
BotGame PlayBot(std::uint64_t seed, std::size_t board = 0) {
  BotGame game;
  game.record.board = board;
  game.record.seed = seed;
  engine::RandomStream random(seed);
  Zellory::Board model({}, Zellory::UnlockedValues::table, Zellory::UnlockedValues::weights, random);
  model.SetUp(game.record.Layout());
  model.Unlock(Zellory::UnlockedValues::atStart);
  // Points are added from Merge steps alone; steps of another kind leave the score as it is.
  const auto count = [&](const Zellory::Board::Steps& steps) {
    for (const Zellory::BoardStep& step : steps)
      if (step.kind == Zellory::BoardStep::Kind::Merge) game.score += step.outcome.points;
  };
  // The first spawn returns steps as a landing does, so it goes through the same counter.
  count(model.Spawn());
  while (!model.IsFull()) {
    bool landed = false;
    for (int i = 0; i < model.width() && !landed; ++i)
      for (int j = 0; j < model.height() && !landed; ++j)
        for (std::size_t turn = 0; turn < 6 && !landed; ++turn) {
          // The second cell is the neighbour in direction `turn`, 0 to 5. It can lie outside the
          // board or be taken, which Fits decides.
          const std::array<Coords, 2> at{Coords{i, j}, Zellory::HexNeighbours::Of(i, j)[turn]};
          // The span is cut to the size of the piece, so a single tile uses just the first cell
          // and its six turns try the same place. The array has room for pieces of up to two
          // tiles.
          const std::span<const Coords> positions(at.data(), model.piece().size());
          if (!model.Fits(positions)) continue;
          // The move is stored before Land changes the board, so the moves stand in the order in
          // which a replay has to make them.
          game.record.moves.push_back(*GameRecord::Landing(positions));
          count(model.Land(positions));
          landed = true;
        }
    // A pair can fit nowhere while single cells are still free. The board would then never change
    // again, and without this break the outer loop would not end.
    if (!landed) break;
  }
  return game;
}

class VerifiedScores : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // What an earlier process with the same id left behind is removed first.
    folder_ = (std::filesystem::temp_directory_path() / ("zellory_verify_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Written before the server starts, so that it signs with a value the test knows and can look
    // for in the log.
    std::ofstream(folder_ + "/seed-secret.txt") << secret << '\n';
  }
  void TearDown() override {
    // The client goes before the server it talks to, and the folder goes last because the server
    // works in it.
    client_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Port 0 lets the system pick a free port, which Port() then reports to the client. The extra
  // arguments are put after the standard ones.
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--port", "0", "--data-dir", folder_, "--token", token, "--address-rate", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    program_.emplace(args);
    client_.emplace("127.0.0.1", program_->Port());
    member_ = Post("/create-user", {{"app_name", "Zellory"},
                                    {"os", "Linux"},
                                    {"device_id", "d"},
                                    {"device_name", "n"},
                                    {"user_name", "Ann"},
                                    {"time_zone", "UTC"},
                                    {"country", "English"}})
                  .second["data"]["user_id"];
  }
  // Without an HTTP answer the status is 0, which matches no expected code. Parsing runs with
  // exceptions off, so a body that is not JSON gives a discarded value and the test fails on its
  // expectations.
  std::pair<int, json> Post(const std::string& path, const httplib::Params& form) {
    const auto result = client_->Post(path, {{"x-access-token", token}}, form);
    if (!result) return {0, json{}};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  json NewGame() { return Post("/new-game", {{"app_name", "Zellory"}}).second["data"]; }
  // A score post with a record and the seed's signature as /new-game gave them.
  std::pair<int, json> PostScore(long long score, const std::string& record, const json& seed) {
    // An empty record or a null seed leaves its fields out of the form altogether, which is how
    // the tests make a bare or unsigned post.
    httplib::Params form{{"app_name", "Zellory"}, {"member_id", member_}, {"score", std::to_string(score)}};
    if (!record.empty()) form.emplace("record", record);
    if (!seed.is_null()) {
      form.emplace("seed_issued_at", std::to_string(seed["issued_at"].get<long long>()));
      form.emplace("seed_signature", seed["signature"].get<std::string>());
    }
    return Post("/high-score", form);
  }
  json Top() {
    const auto result = client_->Get("/top-users?app_name=Zellory&type=all", {{"x-access-token", token}});
    return json::parse(result->body)["data"];
  }
  // The seed answer is handed back through the parameter because its issue time and signature are
  // needed again for PostScore. The seed number comes as text and is read as an unsigned 64-bit
  // value.
  BotGame IssuedGame(json& seed) {
    seed = NewGame();
    return PlayBot(std::stoull(seed["seed"].get<std::string>()));
  }

  std::string folder_;
  std::optional<ServerProgram> program_;
  std::optional<httplib::Client> client_;
  std::string member_;
};

// The bot's game from an issued seed is accepted with the score its replay reaches, and is listed
// as verified; the same record claiming one point more, or with one landing moved, is refused.
TEST_F(VerifiedScores, AGameIsStoredOnlyWithTheScoreItsReplayReaches) {
  Start();
  json seed;
  const BotGame game = IssuedGame(seed);
  // More than 20 moves also makes the fixed indexes used on the record below valid, such as
  // moves[10].
  ASSERT_GT(game.record.moves.size(), 20u);
  ASSERT_GT(game.score, 0);

  const auto raised = PostScore(game.score + 1, game.record.Text(), seed);
  EXPECT_EQ(raised.first, 422);
  EXPECT_EQ(raised.second["error"], "score_differs");
  EXPECT_NE(raised.second["message"].get<std::string>().find(std::to_string(game.score)), std::string::npos);

  // A landing moved one position along: it lands elsewhere or on a taken cell, so the replay differs.
  GameRecord changed = game.record;
  // The remainder keeps j between 0 and 7: 3 becomes 4, and 7 wraps round to 0.
  changed.moves[10].at.j = (changed.moves[10].at.j + 1) % 8;
  const auto moved = PostScore(game.score, changed.Text(), seed);
  EXPECT_EQ(moved.first, 422) << moved.second.dump();
  EXPECT_TRUE(moved.second["error"] == "score_differs" || moved.second["error"] == "illegal_move");
  EXPECT_TRUE(Top().empty());

  // The two refused posts used this same seed, so the acceptance also shows that a refusal does
  // not use a seed up.
  const auto accepted = PostScore(game.score, game.record.Text(), seed);
  EXPECT_EQ(accepted.first, 200) << accepted.second.dump();
  EXPECT_EQ(accepted.second["data"], (json{{"updated", true}, {"verified", true}}));
  const json top = Top();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]["score"], game.score);
  EXPECT_EQ(top[0]["verified"], true);

  // The secret signs, and is never written to the log.
  program_->Stop();
  EXPECT_EQ(program_->Rest().find(secret), std::string::npos);
}

// Records that no game could have played are refused with a JSON error, and the server goes on.
TEST_F(VerifiedScores, HostileRecordsAreRefusedWithoutHarm) {
  Start();
  json seed;
  const BotGame game = IssuedGame(seed);
  GameRecord occupied = game.record;
  // Moves 4 and 5 are now the same landing, so the second aims at cells the first has just used.
  occupied.moves[5] = occupied.moves[4];
  GameRecord shape = game.record;
  // Swaps between -1 and a direction, so the move no longer has the number of cells its piece has.
  shape.moves[3].turn = shape.moves[3].turn < 0 ? 0 : -1;
  GameRecord early = game.record;
  // Puts a Continue in as the third move, while the game is still running.
  early.moves.insert(early.moves.begin() + 2, {GameRecord::Kind::Continue, {}, -1});
  GameRecord undone = game.record;
  // An Undo as the very first move has nothing to take back.
  undone.moves.insert(undone.moves.begin(), {GameRecord::Kind::Undo, {}, -1});
  const std::string text = game.record.Text();
  // Status 422 is for a record that can be read but not played, 400 for text that cannot be read
  // as a record. An empty error means that just the status and the presence of a message are
  // checked.
  const struct {
    std::string record;
    int status;
    std::string error;
  } cases[] = {
      {occupied.Text(), 422, "illegal_move"},
      {shape.Text(), 422, "illegal_move"},
      {early.Text(), 422, "illegal_move"},
      {undone.Text(), 422, "illegal_move"},
      {text.substr(0, text.size() / 2), 400, "bad_record"},
      {text + "AAAA", 400, "bad_record"},
      {"not*base64", 400, "bad_record"},
      {std::string(GameRecord::maxText + 4, 'A'), 400, ""},
  };
  for (const auto& c : cases) {
    const auto answer = PostScore(game.score, c.record, seed);
    EXPECT_EQ(answer.first, c.status) << c.error << ' ' << answer.second.dump();
    if (!c.error.empty()) {
      EXPECT_EQ(answer.second["error"], c.error) << answer.second.dump();
    }
    EXPECT_TRUE(answer.second["message"].is_string());
  }
  // Ten megabytes are cut off by the body limit.
  EXPECT_EQ(PostScore(game.score, std::string(10 << 20, 'A'), seed).first, 413);
  EXPECT_TRUE(Top().empty());
  // The untouched record still passes after the refusals, so the server is running and the seed
  // remains usable.
  EXPECT_EQ(PostScore(game.score, text, seed).first, 200);
}

// A seed the server did not issue, or a post without a record, is refused; with --allow-unverified
// both are stored and listed as unverified, while a record that plays to another score is still refused.
TEST_F(VerifiedScores, UnissuedSeedsAndBareScoresAreRefusedOrMarkedUnverified) {
  const BotGame own = PlayBot(12345);
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "allowed" : "refused");
    // The second round must begin with an empty list. The server of the first round is already
    // gone by then, see the reset at the end of the loop.
    std::filesystem::remove(folder_ + "/leaderboard.sqlite");
    Start(allow ? std::vector<std::string>{"--allow-unverified"} : std::vector<std::string>{});
    // A genuine answer with its signature replaced, so the seed fields are present, unlike in the
    // unsigned post.
    json forged = NewGame();
    forged["signature"] = std::string(64, '0');
    const auto unsigned_ = PostScore(own.score, own.record.Text(), json());
    const auto signedBad = PostScore(own.score, own.record.Text(), forged);
    // 100 points above the bot's score, so that this post is the one the list shows when it is
    // allowed.
    const auto bare = PostScore(own.score + 100, "", json());
    if (!allow) {
      EXPECT_EQ(unsigned_.first, 403);
      EXPECT_EQ(unsigned_.second["error"], "seed_not_issued");
      EXPECT_EQ(signedBad.second["error"], "seed_not_issued");
      EXPECT_EQ(bare.first, 400);
      EXPECT_EQ(bare.second["error"], "no_record");
      EXPECT_TRUE(Top().empty());
    } else {
      EXPECT_EQ(unsigned_.first, 200);
      EXPECT_EQ(unsigned_.second["data"]["verified"], false);
      EXPECT_EQ(bare.first, 200);
      const json top = Top();
      // The unsigned and the bare post were both accepted, but for one member, so there is one
      // entry with the higher score.
      ASSERT_EQ(top.size(), 1u);
      EXPECT_EQ(top[0]["score"], own.score + 100);
      EXPECT_EQ(top[0]["verified"], false);
      EXPECT_EQ(PostScore(own.score + 101, own.record.Text(), json()).second["error"], "score_differs");
    }
    program_.reset();
  }
}

}  // namespace
