/*
 * Finds texts by id in tables parsed from JSON when a language is first asked for. All calls share
 * one static state: LoadFolder notes the offered names as unread, TableOf turns a noted name into
 * a table, and Get tries the wanted language, then the fallback, then shows the id itself.
 */
#include "platform/localization/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace engine {

Localization::Data& Localization::data() {
  static Data d;
  return d;
}

void Localization::LoadFolder(const std::string& folder, const std::vector<std::string_view>& languages) {
  Data& d = data();
  d.folder = folder;
  for (const std::string_view language : languages) d.unread.emplace(language);
  TableOf(fallbackLanguage);
}

const Localization::Table* Localization::TableOf(std::string_view language) {
  Data& d = data();
  if (const auto unread = d.unread.find(language); unread != d.unread.end()) {
    const std::string name(language), path = d.folder + "/" + name + ".json";
    // Taken off the list before the read, so a file that fails is tried and logged once, not at
    // every lookup.
    d.unread.erase(unread);
    if (const auto text = Files::ReadText(path))
      LoadTable(name, *text);
    else
      Log::Error("No texts for " + name + ": cannot read " + path);
  }
  const auto table = d.tables.find(language);
  return table == d.tables.end() ? nullptr : &table->second;
}

bool Localization::LoadTable(std::string_view language, std::string_view json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("The texts for " + std::string(language) + " are not a JSON object");
    return false;
  }
  // Filled aside and stored only when complete: a value that is not a string leaves the language's
  // earlier table as it was.
  Table table;
  for (const auto& [id, value] : parsed.items()) {
    if (!value.is_string()) {
      Log::Error("The text " + id + " for " + std::string(language) + " is not a string");
      return false;
    }
    table.emplace(id, value.get<std::string>());
  }
  Data& d = data();
  // A table handed in directly takes the place of the folder's file; were the name still unread,
  // TableOf would later load the file over it.
  if (const auto unread = d.unread.find(language); unread != d.unread.end()) d.unread.erase(unread);
  d.tables.insert_or_assign(std::string(language), std::move(table));
  return true;
}

void Localization::Clear() { data() = Data{}; }

const std::string& Localization::CurrentLanguage() { return data().current; }

void Localization::CurrentLanguage(std::string_view language) {
  Data& d = data();
  if (d.current == language) return;
  // Set before the event, so listeners that call Get already receive the new language.
  d.current.assign(language);
  OnLanguageChanged.Raise();
}

bool Localization::HasLanguage(std::string_view language) { return TableOf(language) != nullptr; }

// The reference points into the shared maps, whose nodes stay put when others are added; it ends
// with Clear or when that language's table is loaded again.
const std::string& Localization::Get(std::string_view id, std::string_view language) {
  Data& d = data();
  const std::string_view wanted = language.empty() ? std::string_view(d.current) : language;
  const auto find = [id](std::string_view name) -> const std::string* {
    const Table* table = TableOf(name);
    if (!table) return nullptr;
    const auto text = table->find(id);
    return text == table->end() ? nullptr : &text->second;
  };
  if (const std::string* text = find(wanted)) return *text;
  // emplace succeeds once per language and id, which keeps a text fetched every frame from
  // flooding the log.
  if (d.reported.emplace(std::string(wanted), std::string(id)).second)
    Log::Warning("No " + std::string(wanted) + " text for \"" + std::string(id) + "\"");
  if (const std::string* text = find(fallbackLanguage)) return *text;
  // Without any text the id itself shows, which a player can report.
  return d.untranslated.try_emplace(std::string(id), id).first->second;
}

std::string Localization::Format(std::string_view id, const std::vector<std::string>& args) {
  return Fill(Get(id), args);
}

// One pass from left to right: "{1} of {0}" with "5" and "3" gives "3 of 5". Inserted arguments
// are not scanned again, so braces inside them stay.
std::string Localization::Fill(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '{') {
      const std::size_t close = text.find('}', k);
      if (close != std::string_view::npos && close > k + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t c = k + 1; c < close; ++c) {
          if (text[c] < '0' || text[c] > '9')
            digits = false;
          else
            index = index * 10 + std::size_t(text[c] - '0');
        }
        // Anything else, such as "{x}" or "{2}" with two arguments, is copied character by
        // character from its brace on.
        if (digits && index < args.size()) {
          out += args[index];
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
  const Table* table = TableOf(language);
  if (!table) return ids;
  for (const auto& [id, text] : *table) ids.push_back(id);
  return ids;
}

}  // namespace engine
