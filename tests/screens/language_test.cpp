/*
 * Checks the game's texts from table to screen: that the tables are complete and drawable, when
 * they are read, what a missing text falls back to, how the language is chosen at launch or in the
 * popup, and whether the translated labels fit. The layout test switches language and screen size,
 * refreshes each label, then compares measured text with the boxes around it. Localization, the
 * log, the screen size and the locale variables are shared by the whole process, so tests clear or
 * restore some of them around their own changes.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/render/FontFace.h"
#include "platform/render/TextMeasure.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/GameLanguage.h"
#include "screens/Languages.h"

namespace Zellory {
namespace {

using engine::Localization;
using engine::LocalizedText;
using engine::Vec2;

class LanguageTest : public ScreensFixture {
 protected:
  std::vector<LocalizedText*> AllLabels() {
    std::vector<LocalizedText*> labels;
    engine::Scene::Current().root().GetComponentsInChildren(labels, true);
    return labels;
  }
  // The screen-pixel box of an object's layout rectangle.
  static std::pair<Vec2, Vec2> ScreenBox(const engine::Transform& t) {
    // Two opposite corners are enough for a box that is not rotated. Taking the minimum and
    // maximum per axis keeps the first point low and the second high even if the conversion to
    // screen pixels flips an axis, and the comparisons in the layout test rely on that order.
    const engine::Affine2 world = t.WorldMatrix();
    const Vec2 a = world.Apply(t.rectMin()), b = world.Apply(t.rectMin() + t.size());
    const Vec2 p = engine::Camera::WorldToScreenPoint({a.x, a.y, 0});
    const Vec2 q = engine::Camera::WorldToScreenPoint({b.x, b.y, 0});
    return {{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
  }
  static std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    // The walk stops at the object that has no parent, so the scene root's name is left out: a
    // Title under Panels under the root gives "Panels/Title".
    for (const engine::SceneObject* p = o.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
  }
  static bool Logged(const std::string& part) {
    // Searches as many entries as the log can keep, and a part of a line is enough to match.
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  void TearDown() override {
    // The layout test leaves the last size it tried, 1080x2400, so the reference size is put back
    // for whatever runs next.
    engine::Screen::Set(1080, 1920, 160);
    ScreensFixture::TearDown();
  }
};

// Every label of every screen, in every language, at a small, the reference and a tall screen: the
// text fits its box at a readable size, its box lies on the screen and inside the panel or button
// that carries it.
TEST_F(LanguageTest, EveryLabelFitsItsBoxInEveryLanguageAtEverySize) {
  // A label designed at 40 may shrink to 20 to fit its box, but no further.
  constexpr float smallest = 0.5f;  // of the designed size
  const std::vector<LocalizedText*> labels = AllLabels();
  // With too few labels the loops below would pass without checking much.
  ASSERT_GT(labels.size(), 60u);
  // Menus and popups as they are when open: their container slid in.
  engine::Scene::Current().Find("Panels")->transform().anchoredPosition({0, 0});
  for (const auto& [w, h] : {std::pair{540, 960}, {1080, 1920}, {1080, 2400}}) {
    engine::Screen::Set(w, h, 160);
    for (const std::string_view language : Languages::names) {
      Localization::CurrentLanguage(language);
      for (LocalizedText* label : labels) {
        // Language and screen size have just changed, so the label is refreshed before its text
        // and font size are read.
        label->Refresh();
        const engine::Text& text = *label->GetComponent<engine::Text>();
        const std::string where = std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " " +
                                  PathOf(label->gameObject()) + " \"" + text.text() + "\"";
        const Vec2 box = label->transform().size();
        EXPECT_GE(text.fontSize, label->maxFontSize * smallest) << where;
        EXPECT_LE(engine::TextMeasure::Width(text.text(), text.fontSize, text.bold), box.x + 0.5f) << where;
        // The first line needs only its ascent and the last only its descent; line heights count
        // between baselines. Three lines take two line heights plus one ascent and one descent.
        const float height = float(engine::TextMeasure::LineCount(text.text()) - 1) *
                                 engine::TextMeasure::LineHeight(text.fontSize, text.bold) +
                             engine::TextMeasure::Ascent(text.fontSize, text.bold) +
                             engine::TextMeasure::Descent(text.fontSize, text.bold);
        EXPECT_LE(height, box.y + 0.5f) << where;
        const auto [low, high] = ScreenBox(label->transform());
        EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= float(w) + 0.5f && high.y <= float(h) + 0.5f)
            << where << " is cut by the screen edge";
        // The words as drawn: the measured width, placed in the box as the label aligns it.
        const float drawn =
            engine::TextMeasure::Width(text.text(), text.fontSize, text.bold) * (high.x - low.x) / box.x;
        // Works in screen pixels, as the measured width was scaled by the box's pixel width over
        // its layout width. For a box from 100 to 300 and words 120 wide, the left edge is 100
        // when left aligned, 180 when right aligned and 140 when centred.
        const float left = text.alignment == engine::TextAlign::Left    ? low.x
                           : text.alignment == engine::TextAlign::Right ? high.x - drawn
                                                                        : (low.x + high.x - drawn) / 2;
        // Climbs to the nearest ancestor that has an image and whose two anchors coincide, so its
        // size does not stretch with its parent. Other ancestors are passed over, and a label
        // without such a carrier skips these checks.
        for (const engine::SceneObject* p = label->gameObject().parent(); p; p = p->parent()) {
          if (!p->GetComponent<engine::Image>() || p->transform().anchorMin() != p->transform().anchorMax()) continue;
          const auto [plow, phigh] = ScreenBox(p->transform());
          EXPECT_TRUE(low.x >= plow.x - 0.5f && low.y >= plow.y - 0.5f && high.x <= phigh.x + 0.5f &&
                      high.y <= phigh.y + 0.5f)
              << where << " sticks out of " << PathOf(*p);
          // Nor do the words run under another control of the same panel (a close button in the corner).
          for (std::size_t k = 0; k < p->childCount(); ++k) {
            const engine::SceneObject& other = p->child(k);
            // Hidden buttons cannot collide, and a button that is the label's own object or holds
            // the label is meant to overlap it.
            if (!other.activeSelf() || !other.GetComponent<engine::Button>() || &label->gameObject() == &other ||
                label->gameObject().IsDescendantOf(other))
              continue;
            const auto [olow, ohigh] = ScreenBox(other.transform());
            // A control centred inside the label's box takes its place (shown instead of it).
            const Vec2 centre = (olow + ohigh) * 0.5f;
            if (centre.x > low.x && centre.x < high.x && centre.y > low.y && centre.y < high.y) continue;
            // Being clear along one axis is enough. Sideways the drawn words count rather than the
            // whole box, so a wide box may reach under a corner button while its words stay clear;
            // up and down the box itself counts. Overlaps of up to half a pixel are tolerated.
            const bool apart = left + drawn <= olow.x + 0.5f || left >= ohigh.x - 0.5f || high.y <= olow.y + 0.5f ||
                               low.y >= ohigh.y - 0.5f;
            EXPECT_TRUE(apart) << where << " runs under " << PathOf(other);
          }
          // Only the nearest carrier matters; panels further out are not compared.
          break;
        }
      }
    }
  }
}

TEST_F(LanguageTest, EveryLanguageHasEveryTextAndTheFontHasEveryGlyph) {
  const std::vector<std::string> english = Localization::Ids("English");
  ASSERT_GT(english.size(), 60u);
  for (const std::string_view language : Languages::names) {
    // Comparing whole lists catches ids that a language lacks as well as ids that English does not
    // have.
    EXPECT_EQ(Localization::Ids(language), english) << language;
    for (const std::string& id : english) {
      const std::string& text = Localization::Get(id, language);
      // Next moves pos past the character it decodes, which is why the loop has no step of its own
      // and letters of several bytes count once.
      for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = engine::Utf8::Next(text, pos);
        if (c == '\n' || c == ' ') continue;
        // Glyph index 0 is the font's placeholder for a character it does not have.
        EXPECT_NE(engine::FontFace::Find(c, true).index, 0) << language << " " << id << " U+" << std::hex << int(c);
      }
    }
  }
  EXPECT_FALSE(Logged("No German text"));
}

// A launch reads the tables it shows, not all of them: a folder's table is read when first used (the
// fallback's at once), and one that cannot be read is logged then.
TEST_F(LanguageTest, AFolderTableIsReadWhenFirstUsed) {
  const std::filesystem::path texts = folder / "lang-read-late";
  std::filesystem::create_directories(texts);
  const auto write = [&texts](const char* language, const char* json) {
    std::ofstream(texts / (std::string(language) + ".json")) << json;
  };
  write("English", R"({"pause.title": "PAUSE", "quit.stay": "Stay"})");
  write("German", R"({"pause.title": "ALT"})");
  Localization::Clear();
  Localization::LoadFolder(texts.string(), {"English", "German", "Dutch"});
  // Rewriting the files after LoadFolder reveals when each one was read. English must still give
  // "Stay", which its new file no longer contains, while German must give the new "PAUSE" instead
  // of "ALT".
  write("English", R"({"pause.title": "LATER"})");
  write("German", R"({"pause.title": "PAUSE"})");
  EXPECT_EQ(Localization::Get("quit.stay"), "Stay") << "the fallback is read at once";
  EXPECT_FALSE(Logged("No texts for Dutch"));
  EXPECT_EQ(Localization::Get("pause.title", "German"), "PAUSE") << "German is read when first asked for";
  // No Dutch file was written. This question is the first use of Dutch, so the failed read is
  // logged here and not during LoadFolder.
  EXPECT_FALSE(Localization::HasLanguage("Dutch"));
  EXPECT_TRUE(Logged("No texts for Dutch: cannot read"));
}

TEST_F(LanguageTest, AMissingTextFallsBackToEnglishAndIsLoggedOnce) {
  // The loaded table replaces the German one instead of merging with it, so "quit.stay" is now
  // missing in German and has to come from English.
  ASSERT_TRUE(Localization::LoadTable("German", R"({"pause.title": "PAUSE"})"));
  Localization::CurrentLanguage("German");
  EXPECT_EQ(Localization::Get("pause.title"), "PAUSE");
  EXPECT_EQ(Localization::Get("quit.stay"), "Stay");
  // Asked a second time on purpose: the fallback must work again without adding another log line,
  // so the count below stays at 1.
  EXPECT_EQ(Localization::Get("quit.stay"), "Stay");
  int reports = 0;
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    if (line.text == "No German text for \"quit.stay\"") ++reports;
  EXPECT_EQ(reports, 1);
  // An id that English lacks too comes back as the text itself.
  EXPECT_EQ(Localization::Get("no.such.text"), "no.such.text");
  // A value that is not a string makes the load fail and is logged.
  EXPECT_FALSE(Localization::LoadTable("German", R"({"pause.title": 3})"));
  EXPECT_TRUE(Logged("is not a string"));
}

TEST_F(LanguageTest, SwitchingTheLanguageRetranslatesTheOpenScreensAndIsStored) {
  // These references are taken before the switch, so the checks after it show that the same text
  // components were updated in place.
  engine::Text& title = *ui->mainScreen->Find("Title")->GetComponent<engine::Text>();
  engine::Text& subtitle = *ui->mainScreen->Find("Subtitle")->GetComponent<engine::Text>();
  EXPECT_EQ(subtitle.text(), "Merge the numbers. Choose a board.");
  ui->ShowSettings();
  Settle();
  Tap(ui->settingsMenu, "LanguageButton");
  Settle();
  ASSERT_TRUE(Shown(ui->language));
  Tap(ui->language, "German");
  EXPECT_EQ(subtitle.text(), "Verbinde die Zahlen. Wähle ein Feld.");
  EXPECT_EQ(title.text(), "Zellory");
  EXPECT_EQ(ui->language->Find("Title")->GetComponent<engine::Text>()->text(), "SPRACHE");
  // A hidden panel shows the new language when it opens.
  EXPECT_EQ(engine::Preferences::GetString(GameLanguage::key), "German");
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  Back();
  Settle();
  EXPECT_EQ(ui->settingsMenu->Find("Title")->GetComponent<engine::Text>()->text(), "EINSTELLUNGEN");
}

// The stored choice wins over the system language; without one the system language is used when
// the game ships it, and the default toggle's language otherwise.
TEST_F(LanguageTest, TheLanguageAtLaunchComesFromTheStoredChoiceOrTheSystem) {
  struct Case {
    const char* stored;
    const char* lang;
    const char* expected;
  } cases[] = {{"", "de_DE.UTF-8", "German"}, {"", "pt_BR.UTF-8", "Portuguese"},   {"", "ja_JP.UTF-8", "English"},
               {"", "C", "English"},          {"Polish", "de_DE.UTF-8", "Polish"}, {"Klingon", "ru_RU", "English"}};
  const char* saved = std::getenv("LANG");
  // Copied because later setenv calls may invalidate the pointer that getenv returned.
  const std::string savedLang = saved ? saved : "";
  // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed or the case's own value
  // might not count. Japanese, for example, is not shipped, so ja_JP ends in English.
  for (const Case& c : cases) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", c.lang, 1);
    engine::Preferences::SetString(GameLanguage::key, c.stored);
    // Cleared so that the language line found below can only come from this launch.
    engine::Log::Clear();
    GameLanguage::Launch(ZELLORY_LANG_DIR);
    EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.stored << " " << c.lang;
    EXPECT_TRUE(Logged("AAA: " + engine::Device::LanguageNameOf(c.lang))) << c.lang;
  }
  ::setenv("LANG", savedLang.c_str(), 1);
}

TEST_F(LanguageTest, TheLanguagePopupTurnsOnTheCurrentLanguageWithoutStoringIt) {
  engine::Preferences::SetString(GameLanguage::key, "");
  ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
  // LC_ALL outranks LANG, so French must be turned on whatever locale the machine runs under. The
  // variable has to stay set until the popup has opened.
  ui->ShowLanguage();
  Settle();
  ::unsetenv("LC_ALL");
  EXPECT_TRUE(ui->language->Find("French")->GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(ui->language->Find("English")->GetComponent<engine::Toggle>()->isOn());
  // Turning a toggle on to show the current language must not count as the player's choice;
  // otherwise later launches would stop following the system.
  EXPECT_EQ(engine::Preferences::GetString(GameLanguage::key), "");
}

}  // namespace
}  // namespace Zellory
