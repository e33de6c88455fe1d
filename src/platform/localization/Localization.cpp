/*
 * Parses JSON string tables into one shared Data object and resolves ids against it: first the
 * wanted language, then the fallback, then the id itself. Get returns references into that object,
 * so replacing a language's table or calling Clear invalidates the texts handed out from it.
 * Format runs the text found through Fill.
 */
#include "platform/localization/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace engine {

// Built on first use, so it is ready even for calls made during static initialisation.
Localization::Data& Localization::data() {
  static Data d;
  return d;
}

void Localization::LoadFolder(const std::string& folder, const std::vector<std::string_view>& languages) {
  for (const std::string_view language : languages) {
    const std::string path = folder + "/" + std::string(language) + ".json";
    const auto text = Files::ReadText(path);
    if (!text) {
      Log::Error("No texts for " + std::string(language) + ": cannot read " + path);
      continue;
    }
    LoadTable(language, *text);
  }
}

bool Localization::LoadTable(std::string_view language, std::string_view json) {
  // With exceptions turned off, malformed input gives a discarded value, which is not an object,
  // so the next check catches it too.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("The texts for " + std::string(language) + " are not a JSON object");
    return false;
  }
  // Filled aside and stored only once every value proved to be a string; a bad entry leaves the
  // language's previous table in place.
  Table table;
  for (const auto& [id, value] : parsed.items()) {
    if (!value.is_string()) {
      Log::Error("The text " + id + " for " + std::string(language) + " is not a string");
      return false;
    }
    table.emplace(id, value.get<std::string>());
  }
  // Loading a language again replaces its whole table; ids missing from the new one are gone.
  data().tables.insert_or_assign(std::string(language), std::move(table));
  return true;
}

// Also returns the current language to the fallback, without raising OnLanguageChanged, and
// forgets which gaps were logged.
void Localization::Clear() { data() = Data{}; }

const std::string& Localization::CurrentLanguage() { return data().current; }

void Localization::CurrentLanguage(std::string_view language) {
  Data& d = data();
  // The name is not checked against the loaded tables; a language without one gets fallback texts.
  if (d.current == language) return;
  d.current.assign(language);
  OnLanguageChanged.Raise();
}

bool Localization::HasLanguage(std::string_view language) { return data().tables.contains(language); }

const std::string& Localization::Get(std::string_view id, std::string_view language) {
  Data& d = data();
  const std::string_view wanted = language.empty() ? std::string_view(d.current) : language;
  const auto find = [&d, id](std::string_view name) -> const std::string* {
    const auto table = d.tables.find(name);
    if (table == d.tables.end()) return nullptr;
    const auto text = table->second.find(id);
    return text == table->second.end() ? nullptr : &text->second;
  };
  if (const std::string* text = find(wanted)) return *text;
  // The insertion succeeds only the first time a language and id pair is seen, which limits the
  // warning to one per pair.
  if (d.reported.emplace(std::string(wanted), std::string(id)).second)
    Log::Warning("No " + std::string(wanted) + " text for \"" + std::string(id) + "\"");
  if (const std::string* text = find(fallbackLanguage)) return *text;
  // Without any text the id itself shows, which a player can report.
  return d.untranslated.try_emplace(std::string(id), id).first->second;
}

std::string Localization::Format(std::string_view id, const std::vector<std::string>& args) {
  return Fill(Get(id), args);
}

std::string Localization::Fill(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '{') {
      const std::size_t close = text.find('}', k);
      // An empty "{}" has no index and is copied as it stands.
      if (close != std::string_view::npos && close > k + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t c = k + 1; c < close; ++c) {
          if (text[c] < '0' || text[c] > '9')
            digits = false;
          else
            index = index * 10 + std::size_t(text[c] - '0');
        }
        // With one argument "7", "{0} of {1}" becomes "7 of {1}": index 1 is out of range, so its
        // brace is copied like any other character.
        if (digits && index < args.size()) {
          out += args[index];
          // The loop's increment then steps past the closing brace. Inserted text is not scanned
          // again, so braces inside an argument stay.
          k = close;
          continue;
        }
      }
    }
    out.push_back(text[k]);
  }
  return out;
}

std::vector<std::string> Localization::Ids(std::string_view language) {
  std::vector<std::string> ids;
  const auto table = data().tables.find(language);
  // An unknown language gives an empty list; otherwise the ids come in the map's sorted order.
  if (table == data().tables.end()) return ids;
  for (const auto& [id, text] : table->second) ids.push_back(id);
  return ids;
}

}  // namespace engine
