#include <fstream>
#include <set>
#include <string>

#include "../screens/ScreensFixture.h"
#include "platform/core/Screen.h"
#include "platform/device/Clipboard.h"
#include "platform/device/ShareSheet.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "share/ScreenshotManager.h"

namespace Zellory {
namespace {

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  const auto word = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {word(16), word(20)};
}

class ShareTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::ShareSheet::ClearHistory();
    share = screens.share;
    ASSERT_NE(share, nullptr);
  }
  ScreenshotManager* share = nullptr;
};

// The card with the best score is written as "Screenshot.png" and shared with its message; a second
// press while the first share runs is ignored; the note says where the picture is and goes away.
TEST_F(ShareTest, TheCardIsWrittenAndSharedOnceWithTheBestScore) {
  GameData::TopScore(1500);
  GameData::Score(20);
  int pictures = 0;
  share->OnScreenshot.Add(this, [&pictures](int) { ++pictures; });
  share->SetScreen();
  share->SetScreen();
  RunFor(0.2);
  const std::string path = folder.string() + "/Screenshot.png";
  EXPECT_EQ(share->screenshotPath(), path);
  EXPECT_EQ(PngSize(path), (std::pair{720, 992}));
  ASSERT_EQ(engine::ShareSheet::History().size(), 1u);
  EXPECT_EQ(engine::ShareSheet::History()[0].text, "I've scored 1500 points in Zellory! Can you beat it?\n");
  EXPECT_EQ(engine::ShareSheet::History()[0].imagePath, path);
  EXPECT_EQ(engine::Clipboard::Text(), "I've scored 1500 points in Zellory! Can you beat it?\n");
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(share->scoreText->text(), "1500");
  EXPECT_EQ(share->shareText->text(), "I've got\na new record!");
  EXPECT_FALSE(Shown(&share->canvas->gameObject()));
  EXPECT_TRUE(Shown(share->note));
  EXPECT_NE(share->noteText->text().find(folder.string()), std::string::npos);
  RunFor(4.1);
  EXPECT_FALSE(Shown(share->note));

  // The screen's picture and the card hold drawn things, not one flat colour.
  const engine::TextureStore::Texture* screen = engine::TextureStore::Get(share->mainTexture());
  ASSERT_NE(screen, nullptr);
  // At the size the card shows it: 700 canvas units high at 0.8 pixels a unit.
  EXPECT_EQ(screen->height, 560);
  std::set<std::uint32_t> colours;
  for (std::size_t k = 0; k < screen->rgba.size(); k += 4 * 97)
    colours.insert(std::uint32_t(screen->rgba[k]) << 16 | std::uint32_t(screen->rgba[k + 1]) << 8 |
                   screen->rgba[k + 2]);
  EXPECT_GT(colours.size(), 3u);

  // A later share overwrites the file; the listener of the first share is not called again.
  std::filesystem::remove(path);
  share->SetScreen();
  RunFor(0.2);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(engine::ShareSheet::History().size(), 2u);
  EXPECT_EQ(pictures, 1);
}

// Where a browser downloads the picture, the note says so once the browser has told it, and says
// whether the text was copied; a sheet that hands the picture on shows no note.
TEST_F(ShareTest, TheNoteSaysWhereThePlatformKeptThePicture) {
  struct HandingOn : engine::ShareSheet {
    void Share(const std::string& text, const std::string& imagePath) override { Record(text, imagePath); }
  } sheet;
  engine::ShareSheet::Use(&sheet);
  share->SetScreen();
  RunFor(0.2);
  engine::ShareSheet::Use(nullptr);
  ASSERT_EQ(engine::ShareSheet::History().size(), 1u);
  EXPECT_FALSE(Shown(share->note)) << "the share sheet has the picture";
  const struct {
    engine::ShareSheet::Kept kept;
    const char* says;
  } cases[] = {
      {{"", true, true}, "Text copied. Picture downloaded."},
      {{"", true, false}, "Picture downloaded.\nThe text could not be copied."},
      {{"/somewhere", false, true}, "Text copied. Picture saved to\n/somewhere"},
  };
  for (const auto& c : cases) {
    engine::ShareSheet::OnKept.Raise(c.kept);
    EXPECT_TRUE(Shown(share->note)) << c.says;
    EXPECT_EQ(share->noteText->text(), c.says);
  }
  RunFor(4.1);
  EXPECT_FALSE(Shown(share->note));
}

TEST_F(ShareTest, TheGameOverScreenSharesThroughItsButton) {
  ui->gameOverScreen->SetActive(true);
  RunFor(0.7);  // the screen takes taps once it has faded in
  Tap(ui->gameOverScreen, "ShareButton");
  RunFor(0.2);
  EXPECT_EQ(engine::ShareSheet::History().size(), 1u);

  // The card's picture of the screen shows the board without the game-over screen over it.
  const engine::TextureStore::Texture* shared = engine::TextureStore::Get(share->mainTexture());
  ASSERT_NE(shared, nullptr);
  const std::vector<std::uint8_t> withPopup = shared->rgba;
  ui->gameOverScreen->SetActive(false);
  share->SetScreen();
  RunFor(0.2);
  EXPECT_EQ(engine::TextureStore::Get(share->mainTexture())->rgba, withPopup);
}

}  // namespace
}  // namespace Zellory
