/*
 * Turns one line of text into a call on Playtest, and what comes of it into one line of JSON.
 * runCommand takes the first word as the command's name, finds its handler in kCommands and passes
 * on the remaining words, which the handler takes from the front in the order of its arguments. A
 * handler returns the members to add to the answer, or null when success is all there is to say.
 * It fails by throwing, and runCommand turns the exception into an answer of its own.
 */
#include "playtest/commands.h"

#include <nlohmann/json.hpp>

#include "playtest/sample_saves.h"
#include "store/smart_security.h"
#include "ui/formats.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

using Json = nlohmann::ordered_json;

// The words of a command. One in double quotes is a JSON string.
class Words {
 public:
  // Keeps a view, not a copy, so the line must outlive this object. Blanks are skipped here and
  // after each word, so rest_ never starts with one and empty() means that no word is left.
  explicit Words(std::string_view line) : rest_(line) { skipBlanks(); }

  bool empty() const { return rest_.empty(); }

  std::string next() {
    if (empty()) throw std::runtime_error("an argument is missing");
    const bool quoted = rest_.front() == '"';
    // In a quoted word the search starts behind the opening quote, and a backslash steps over the
    // character after it: in "a\"b" the index goes 1, 2, 4, 5 and stops at the last quote. Without
    // a closing quote it runs to the end or past it; substr cuts that short, and the JSON parser
    // then refuses the word.
    std::size_t end = quoted ? 1 : rest_.find_first_of(kBlanks);
    while (quoted && end < rest_.size() && rest_[end] != '"') end += rest_[end] == '\\' ? 2 : 1;
    const std::string_view word = rest_.substr(0, quoted ? end + 1 : end);
    rest_.remove_prefix(word.size());
    skipBlanks();
    // Only a quoted word can come out empty or hold blanks.
    return quoted ? Json::parse(word).get<std::string>() : std::string(word);
  }

  template <class Number>
  Number number() {
    return parse<Number>(next());
  }
  template <class Number>
  Number amount() {
    const Number value = number<Number>();
    // Written as a negation so that NaN, which compares false with everything, is refused too. The
    // cast lets the one test serve both int and float.
    if (!(value >= 0) || std::isinf(static_cast<float>(value)))
      throw std::runtime_error("the amount must be 0 or more, and finite");
    return value;
  }

  template <class Number>
  static Number parse(const std::string& word) {
    if (const auto value = parseNumber<Number>(word)) return *value;
    throw std::runtime_error(
        fmt::format("\"{}\" is not {}", word, std::integral<Number> ? "an int" : "a float"));
  }

  bool nextIsQuoted() const { return rest_.starts_with('"'); }

 private:
  static constexpr std::string_view kBlanks = " \t\r";

  // When only blanks are left the search gives npos, which min cuts down to the whole rest.
  void skipBlanks() { rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kBlanks))); }

  std::string_view rest_;
};

Json toJson(const Preferences::Value& value) {
  // JSON has no number for infinity or NaN, so these go out as text.
  if (const auto* real = std::get_if<float>(&value); real && !std::isfinite(*real)) return floatText(*real);
  return std::visit([](const auto& typed) { return Json(typed); }, value);
}

Json get(Playtest&, Words& words) {
  constexpr const char* kTypes[] = {"int", "float", "string"};
  const std::string key = words.next();
  const auto value = SmartSecurity::read(key);
  if (!value) throw std::runtime_error("no saved value is called " + key);
  // The variant's index picks the name, so kTypes must keep the order of the alternatives in
  // Preferences::Value.
  return {{"type", kTypes[value->index()]}, {"value", toJson(*value)}};
}

// A key that the game does not know takes the type that its value is written in.
Json set(Playtest& playtest, Words& words) {
  const std::string key = words.next();
  // Asked before next(), which strips the quotes. For an unknown key, 5 is saved as an int but "5"
  // as a string.
  const bool quoted = words.nextIsQuoted();
  const std::string text = words.next();
  auto like = SmartSecurity::read(key);
  // Here `like` only stands for a type; its zero is never saved. Int is tried before float, so
  // that a whole number becomes an int.
  if (!like && !quoted && parseNumber<int>(text)) like = 0;
  if (!like && !quoted && parseNumber<float>(text)) like = 0.0f;

  // A key that has a value keeps its type. Text that does not parse as that type throws before
  // anything is set.
  if (like && std::holds_alternative<int>(*like)) {
    SmartSecurity::SetInt(key, Words::parse<int>(text));
  } else if (like && std::holds_alternative<float>(*like)) {
    SmartSecurity::SetFloat(key, Words::parse<float>(text));
  } else {
    SmartSecurity::SetString(key, text);
  }
  playtest.game().commit();
  return {};
}

Json saved(Playtest&, Words&) {
  Json values = Json::object();
  for (const auto& key : SmartSecurity::registry<int>()) values[key] = SmartSecurity::GetInt(key);
  for (const auto& key : SmartSecurity::registry<float>()) values[key] = toJson(SmartSecurity::GetFloat(key));
  for (const auto& key : SmartSecurity::registry<std::string>()) values[key] = SmartSecurity::GetString(key);
  return {{"values", values}};
}

Json format(Playtest&, Words& words) {
  static const std::map<std::string, std::string (*)(float)> kFormats = {{"changefloat", changefloat},
                                                                         {"changefloat2", changefloat2},
                                                                         {"changeper", changeper},
                                                                         {"changeper2", changeper2},
                                                                         {"changetime", changetime}};
  const std::string name = words.next();
  if (!kFormats.contains(name)) throw std::runtime_error("no format is called " + name);
  // Takes number() rather than amount(), so negative values can be formatted too.
  return {{"text", kFormats.at(name)(words.number<float>())}};
}

Json sounds(Playtest& playtest, Words&) {
  const Audio& audio = platform().audio;
  return {{"played", playtest.sounds()},
          {"volumes",
           {audio.volume(Channel::Music), audio.volume(Channel::Interface), audio.volume(Channel::Effects)}}};
}

Json where(Playtest& playtest, Words& words) {
  const Vec2 pixel = playtest.where(words.next());
  return {{"x", roundToInt(pixel.x)}, {"y", roundToInt(pixel.y)}};
}

Json stats(Playtest& playtest, Words&) {
  return {
      {"frame", playtest.game().frame()}, {"objects", Object::count()}, {"routines", scene().routineCount()}};
}

void network(Playtest& playtest, Words& words) {
  const std::string state = words.next();
  if (state != "on" && state != "off") throw std::runtime_error("the network is either on or off");
  playtest.network(state == "on");
}

// The word after a "<" is the command's standard input.
void operate(Playtest& playtest, Words& words) {
  std::vector<std::string> arguments;
  std::string input;
  while (!words.empty()) {
    // Only a bare < introduces the input; a quoted one is an ordinary argument. So `a "<" < b`
    // gives the arguments a and <, with b as the input. A second bare < replaces the input of the
    // first.
    const bool quoted = words.nextIsQuoted();
    if (std::string word = words.next(); word == "<" && !quoted) {
      input = words.next();
    } else {
      arguments.push_back(std::move(word));
    }
  }
  playtest.operate(std::move(arguments), input);
}

using Command = std::function<Json(Playtest&, Words&)>;

// For the commands whose answer is only that they worked.
Command plain(void (*run)(Playtest&, Words&)) {
  return [run](Playtest& playtest, Words& words) {
    run(playtest, words);
    // A null result tells runCommand to add nothing to {"ok": true}.
    return Json();
  };
}

Command listing(const char* member, std::vector<std::string> (Playtest::*list)()) {
  return [member, list](Playtest& playtest, Words&) { return Json{{member, (playtest.*list)()}}; };
}

// Lambdas given to plain() must capture nothing, since it takes a function pointer. Arguments that
// may be left out are guarded by empty(), because next() throws when no word remains.
const std::map<std::string, Command> kCommands = {
    {"enter", plain([](Playtest& p, Words& w) { p.enter(w.empty() ? "" : w.next()); })},
    {"restart", plain([](Playtest& p, Words& w) { p.restart(w.empty() ? 0 : w.amount<float>()); })},
    {"frames", plain([](Playtest& p, Words& w) { p.frames(w.amount<int>()); })},
    {"wait", plain([](Playtest& p, Words& w) { p.wait(w.amount<float>()); })},
    {"sample", plain([](Playtest& p, Words& w) { loadSample(p, w.next()); })},
    {"settle", plain([](Playtest& p, Words&) { p.settle(); })},
    {"tap", plain([](Playtest& p, Words& w) { p.tap(w.next()); })},
    {"hold", plain([](Playtest& p, Words& w) {
       // The name is taken in a statement of its own because C++ does not fix the order in which a
       // call's arguments are evaluated; inside the call, the amount could be read first.
       const std::string name = w.next();
       p.hold(name, w.amount<int>());
     })},
    {"slide", plain([](Playtest& p, Words& w) {
       const std::string name = w.next();
       p.slide(name, w.number<float>());
     })},
    {"type", plain([](Playtest& p, Words& w) {
       const std::string name = w.next();
       p.type(name, w.next());
     })},
    {"back", plain([](Playtest& p, Words&) { p.back(); })},
    {"network", plain(network)},
    {"operator", plain(operate)},
    {"shot", plain([](Playtest& p, Words& w) { p.shot(w.next()); })},
    {"controls", listing("names", &Playtest::controls)},
    {"texts", listing("texts", &Playtest::texts)},
    {"problems", listing("problems", &Playtest::problems)},
    {"where", where},
    {"get", get},
    {"set", set},
    {"saved", saved},
    {"format", format},
    {"sounds", sounds},
    {"stats", stats},
};

}  // namespace

Answer runCommand(Playtest& playtest, const std::string& line) {
  Json answer = {{"ok", true}};
  try {
    Words words(line);
    const std::string name = words.next();
    if (!kCommands.contains(name)) throw std::runtime_error("no command is called " + name);
    if (const Json result = kCommands.at(name)(playtest, words); !result.is_null()) answer.update(result);
  } catch (const std::exception& failure) {
    // Replaces the whole answer, so a failure carries no members of a result. What the command did
    // before it threw is not undone.
    answer = {{"ok", false}, {"error", failure.what()}};
  }
  // An error may quote bytes from the line that are not valid UTF-8. By default dump would throw
  // on them, here outside the try; with `replace` they become replacement characters. The indent
  // of -1 keeps the answer on one line.
  return {answer["ok"], answer.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace torimel
