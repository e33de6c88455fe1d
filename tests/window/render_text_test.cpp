/*
 * Checks the text pipeline without a window: decoding UTF-8, measuring lines, loading font files
 * and caching rasterised glyphs in an atlas. Widths are tested through relations and loose bounds
 * instead of exact numbers. The glyph tests look a character up with FontFace::Find and hand the
 * resulting reference to the atlas together with a pixel size.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextMeasure.h"
#include "platform/render/Utf8.h"

using engine::FontFace;
using engine::GlyphAtlas;
using engine::TextMeasure;

namespace {

TEST(Utf8, DecodesCharactersAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE2\x98\x85!", U"\u2605!"},
      {"\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
      {"\xE2\x98", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"a\xFFz", U"a\uFFFDz"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // Next moves pos forward itself. It has to advance on malformed input too, or this loop would
    // not end; a sequence cut short after two bytes gives two replacement characters.
    for (std::size_t pos = 0; pos < c.text.size();) decoded += engine::Utf8::Next(c.text, pos);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

TEST(TextMeasure, WidthsFollowTheFontMetrics) {
  ASSERT_TRUE(FontFace::Regular().loaded());
  ASSERT_TRUE(FontFace::Bold().loaded());
  EXPECT_EQ(TextMeasure::Width("", 40), 0);
  const float w = TextMeasure::Width("Zellory 2048", 40);
  // Twelve characters at size 40 must average between a third of the size and the full size, so
  // between 160 and 480.
  EXPECT_GT(w, 40 * 4);
  EXPECT_LT(w, 40 * 12);
  EXPECT_NEAR(TextMeasure::Width("Zellory 2048", 80), 2 * w, 0.01);
  EXPECT_GT(TextMeasure::Width("Zellory 2048", 40, true), w);
  // Kerning pulls A and V together.
  EXPECT_LT(TextMeasure::Width("AV", 40), TextMeasure::Width("A", 40) + TextMeasure::Width("V", 40));
  // A text of several lines is as wide as its widest line, here "22".
  EXPECT_FLOAT_EQ(TextMeasure::Width("1\n22\n1", 40), TextMeasure::Width("22", 40));
  EXPECT_EQ(TextMeasure::LineCount("1\n22\n1"), 3);
  EXPECT_GT(TextMeasure::LineHeight(40), TextMeasure::Ascent(40));
  EXPECT_NEAR(TextMeasure::Ascent(40) + TextMeasure::Descent(40), TextMeasure::LineHeight(40), 40 * 0.3);
}

TEST(TextMeasure, SymbolsAndMissingGlyphs) {
  // Bold borrows symbols it lacks from the regular face; a character no face has takes no room.
  for (const char* symbol : {"\u2605", "\u2716", "\u2699", "\u266A", "\u21B6", "\u27F3", "\u25B6"})
    EXPECT_GT(TextMeasure::Width(symbol, 40, true), 10) << symbol;
  EXPECT_EQ(TextMeasure::Width("\u23F8", 40), 0);
  EXPECT_FLOAT_EQ(TextMeasure::Width("a\u23F8b", 40), TextMeasure::Width("ab", 40));
  EXPECT_GT(TextMeasure::Width("\xFF", 40), 0) << "a malformed byte shows as the replacement character";
}

// A face is only made from a readable TrueType file; anything else leaves it unloaded, drawing nothing.
TEST(FontFace, LoadsOnlyAReadableFontFile) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zellory-font-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/empty.ttf").close();
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before Load looks at it.
  std::ofstream(folder + "/text.ttf") << "not a font at all, but long enough to be looked at as one";
  struct Case {
    std::string path;
    bool loads;
  };
  const Case cases[] = {{std::string(ZELLORY_FONT_DIR) + "/DejaVuSans.ttf", true},
                        {folder + "/missing.ttf", false},
                        {folder, false},
                        {folder + "/empty.ttf", false},
                        {folder + "/text.ttf", false}};
  for (const Case& c : cases) {
    FontFace face;
    EXPECT_EQ(face.Load(c.path), c.loads) << c.path;
    EXPECT_EQ(face.loaded(), c.loads) << c.path;
    // Index 0 is the missing glyph in a TrueType font, and an unloaded face returns it as well.
    EXPECT_EQ(face.GlyphIndex(U'Z') != 0, c.loads) << c.path;
  }
  FontFace face;
  ASSERT_TRUE(face.Load(cases[0].path));
  EXPECT_FALSE(face.Load(folder + "/missing.ttf")) << "a failed load leaves no earlier font behind";
  EXPECT_EQ(face.GlyphIndex(U'Z'), 0);
  std::filesystem::remove_all(folder);
}

TEST(GlyphAtlas, BucketsMatchSmallSizesExactlyAndCapLargeOnes) {
  struct Case {
    float pixels;
    int bucket;
  };
  // Up to 64 the size is rounded to a whole pixel and never falls below 1. Larger sizes snap to
  // coarser steps: 66 lies midway between 64 and 68 and goes up, 131 goes down to 128 and 133 up
  // to 136.
  const Case cases[] = {{0, 1},   {-3, 1},    {11.4f, 11}, {11.6f, 12}, {64, 64},
                        {66, 68}, {127, 128}, {131, 128},  {133, 136},  {1000, GlyphAtlas::largestRaster}};
  for (const Case& c : cases) EXPECT_EQ(GlyphAtlas::Bucket(c.pixels), c.bucket) << c.pixels;
}

TEST(GlyphAtlas, CachesGlyphsAndStartsOverWhenFull) {
  GlyphAtlas atlas;
  // Clears the dirty range first, so the range checked below comes from adding the glyph.
  atlas.MarkClean();
  const engine::GlyphRef z = FontFace::Find(U'Z', false);
  const engine::AtlasGlyph* first = atlas.Get(z, 30);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->width, 10);
  EXPECT_GT(first->top, 15);
  EXPECT_LT(atlas.dirtyBegin(), atlas.dirtyEnd());
  // The same address means the glyph came from the cache; another size is another entry. A space
  // has an entry too, with width 0, while an empty reference gives null.
  EXPECT_EQ(atlas.Get(z, 30), first);
  EXPECT_NE(atlas.Get(z, 31), first);
  EXPECT_EQ(atlas.Get(FontFace::Find(U' ', false), 30)->width, 0);
  EXPECT_EQ(atlas.Get({}, 30), nullptr);

  // Ink where the atlas says the glyph is.
  int ink = 0;
  // u0 and v0 are fractions of the atlas, so multiplying by its size gives the pixel corner. The
  // entry is read after further Get calls and must not have moved or changed.
  const int x0 = int(first->u0 * GlyphAtlas::size), y0 = int(first->v0 * GlyphAtlas::size);
  for (int y = y0; y < y0 + first->height; ++y)
    for (int x = x0; x < x0 + first->width; ++x) ink += atlas.pixels()[y * GlyphAtlas::size + x] > 128;
  EXPECT_GT(ink, first->width * 2);

  int added = 0;
  // Asks for bold capitals at growing sizes until space runs out. A glyph that does not fit comes
  // back as null and is not counted.
  for (int size = 100; size <= GlyphAtlas::largestRaster; size += 8)
    for (char32_t c = U'A'; c <= U'Z'; ++c)
      if (atlas.Get(FontFace::Find(c, true), size)) ++added;
  EXPECT_LT(added, 26 * 20) << "the atlas filled up";
  atlas.Reset();
  EXPECT_EQ(atlas.glyphCount(), 0u);
  EXPECT_NE(atlas.Get(z, 30), nullptr);
  // This is the pixel in row 1, column 1.
  EXPECT_EQ(atlas.pixels()[GlyphAtlas::size + 1], 255) << "the white block survives a reset";
}

}  // namespace
