/*
 * Writes the registered values of one type as marked text and reads such text back.
 * SaveColumnPieces runs each piece through parseSaveColumn before keeping it, so writer and reader
 * hold to one set of rules, and joined strings the pieces together. The reader takes the whole
 * text or none of it.
 */
#include "online/save_column.h"

#include "online/parsing.h"
#include "platform/log.h"
#include "store/smart_security.h"
#include "ui/formats.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr std::string_view kAfterKey = "║", kAfterValue = "◙";

template <class T>
std::string valueText(const std::string& key) {
  if constexpr (std::same_as<T, int>) {
    return std::to_string(SmartSecurity::GetInt(key));
  } else if constexpr (std::same_as<T, float>) {
    return floatText(SmartSecurity::GetFloat(key));
  } else {
    return SmartSecurity::GetString(key);
  }
}

template <class T>
std::optional<T> parseValue(std::string_view text) {
  if constexpr (std::same_as<T, std::string>) {
    // The caller has already cut the text at the closing mark, so only the other mark can still be
    // in it.
    return text.find(kAfterKey) == text.npos ? std::optional<T>(text) : std::nullopt;
  } else {
    return parseNumber<T>(text);
  }
}

}  // namespace

template <class T>
std::vector<SavePiece> SaveColumnPieces() {
  std::vector<SavePiece> pieces;
  for (const std::string& key : SmartSecurity::registry<T>()) {
    std::string text = key;
    // Under key a, the text "x◙b║y" makes "a║x◙b║y◙", which reads back as two entries and is
    // dropped.
    text.append(kAfterKey).append(valueText<T>(key)).append(kAfterValue);
    // A mark in the text would cut the piece in two, each read as a value of its own, one perhaps another
    // key's; the piece goes in only where it reads back as this key's value alone.
    const auto readBack = parseSaveColumn<T>(text);
    if (readBack && readBack->size() == 1 && readBack->front().key == key) {
      pieces.push_back({key, std::move(text)});
    } else {
      logging::warning("The saved {} holds what a cloud copy cannot carry, and is left out of it", key);
    }
  }
  return pieces;
}

std::string joined(const std::vector<SavePiece>& pieces) {
  std::string text;
  for (const SavePiece& piece : pieces) text.append(piece.text);
  return text;
}

template <class T>
std::optional<std::vector<Preferences::Entry>> parseSaveColumn(std::string_view text) {
  std::vector<Preferences::Entry> entries;
  // An empty text gives an empty list, not a failure. As int, "a║5◙b║7◙" gives 5 and 7; without
  // the last mark all of it is refused.
  while (!text.empty()) {
    const auto piece = takeUpTo(text, kAfterValue);
    if (!piece) return {};
    std::string_view rest = *piece;
    // The key is taken first, which leaves the value alone in `rest`.
    const auto key = takeUpTo(rest, kAfterKey);
    const auto value = parseValue<T>(rest);
    if (!key || !SmartSecurity::canBeKey(*key) || !value) return {};
    entries.push_back({std::string(*key), *value});
  }
  return entries;
}

// The templates' bodies are not in the header, so a further type needs its own line below to link.
#define TORIMEL_COLUMN_TYPE(T)                           \
  template std::vector<SavePiece> SaveColumnPieces<T>(); \
  template std::optional<std::vector<Preferences::Entry>> parseSaveColumn<T>(std::string_view);
TORIMEL_COLUMN_TYPE(int)
TORIMEL_COLUMN_TYPE(float)
TORIMEL_COLUMN_TYPE(std::string)

}  // namespace torimel
