/*
 * Keeps the index from keys to saved values and carries the values between memory and a
 * Preferences file. A Saved enters the KeyTable of its type when it is constructed; a write to it
 * marks it as changed, and commit sends just the changed ones. Keys that the game does not declare
 * get slots of their own, so they survive a load and can be written by name. Notes are named texts
 * tracked beside the values. The state is shared by the whole program and has no lock, so calls
 * belong on one thread.
 */
#include "store/smart_security.h"

#include <deque>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/log.h"
#include "store/saved.h"

namespace torimel {
namespace {

// The registry lists keys as 《a》《b》, which is why canBeKey refuses these marks inside a key.
constexpr std::string_view kFrameOpen = "《", kFrameClose = "》";
constexpr std::string_view kRegistryEnding = "_smart_name";

// Both wait for the next commit: one has the file's old values dropped, the other has a copy of
// the file kept first.
bool wipePending = false, copyPending = false;
// Rises with value writes, loads and wipes, but not with notes. Comparing two readings tells
// whether values may have changed in between.
std::uint64_t changeCount = 0;
// The notes as they stand in memory, and as they were last loaded or committed. A missing note and
// an empty one read the same.
std::map<std::string, std::string, std::less<>> notes, notesOnFile;
std::set<std::string, std::less<>> changedNotes;
// The file that the values came from, to which a note can be written on its own.
Preferences* loadedFrom = nullptr;

}  // namespace

// All the saved values of one type.
template <class T>
class KeyTable {
 public:
  using Type = T;
  static constexpr std::string_view kRegistryKey = std::same_as<T, int>     ? "int_smart_name"
                                                   : std::same_as<T, float> ? "float_smart_name"
                                                                            : "string_smart_name";
  // Tells Preferences::decode which type to produce; load then takes a T out of the result, so the
  // two must agree.
  static constexpr std::size_t kIndex = std::same_as<T, int> ? 0 : std::same_as<T, float> ? 1 : 2;

  // Made at first use, so a Saved that is constructed during static initialisation finds its table
  // ready.
  static KeyTable& instance() {
    static KeyTable table;
    return table;
  }

  // The map's key is a view of the value's own key string, so a declared value must not move in
  // memory.
  void declare(Saved<T>& value) {
    if (!byKey_.emplace(value.key(), &value).second)
      throw std::logic_error("two saved values are called " + value.key());
  }
  // Slots made for unknown keys are in byKey_ too, because the Saved constructor declares them as
  // well.
  int declaredCount() const { return static_cast<int>(byKey_.size() - undeclared_.size()); }
  bool declares(std::string_view key) const {
    const auto found = byKey_.find(key);
    return found != byKey_.end() &&
           std::ranges::none_of(undeclared_, [&](const Saved<T>& value) { return &value == found->second; });
  }

  // Ignores defaults and formulas: before the first write, herolevel() is 1, but a lookup of
  // "herolevel" gives the fallback.
  T get(std::string_view key, T fallback) const {
    const auto found = byKey_.find(key);
    return found != byKey_.end() && found->second->written() ? found->second->value_ : fallback;
  }
  // Unlike get, this gives what the game itself would read, with the default or formula included.
  std::optional<Preferences::Value> read(std::string_view key) const {
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return {};
    const Saved<T>& value = *found->second;
    return value.read_ ? value.read_() : value.value_;
  }
  // The new slot puts itself into byKey_ through its constructor. A deque leaves its elements in
  // place as it grows, so pointers to earlier slots stay good.
  Saved<T>& slot(std::string_view key) {
    const auto found = byKey_.find(key);
    return found != byKey_.end() ? *found->second : undeclared_.emplace_back(std::string(key));
  }

  // The flag lets a value be listed once however often it is written before a commit.
  void noteWrite(Saved<T>& value) {
    if (!std::exchange(value.changed_, true)) changed_.push_back(&value);
    if (!value.written_) SavePoint(value);
  }
  const std::vector<Saved<T>*>& registered() const { return registered_; }
  std::string registryText() const {
    std::string text;
    for (const Saved<T>* value : registered_)
      text.append(kFrameOpen).append(value->key()).append(kFrameClose);
    return text;
  }

  // The order matters: changed_ may point into undeclared_, and byKey_ holds views of the keys
  // there, so both are cleaned before the slots are destroyed.
  void clear() {
    forgetChanges();
    for (Saved<T>* value : std::exchange(registered_, {})) {
      value->value_ = value->initial_;
      value->written_ = false;
    }
    for (const Saved<T>& value : undeclared_) byKey_.erase(value.key());
    undeclared_.clear();
  }

  // The registry's order comes first; a value that it failed to list is kept all the same. A key that the
  // game declares with this type, but that the file holds only as another, as a save editor may leave it, is
  // read as the nearest value of this type, if the other stands for one.
  void load(const std::vector<Preferences::Entry>& entries) {
    clear();
    // These keys are views into entries, which outlives the map.
    std::unordered_map<std::string_view, T> values;
    std::string_view order;
    for (const auto& [key, value] : entries) {
      const auto* text = std::get_if<std::string>(&value);
      if (text && key == kRegistryKey) order = *text;
      if (!std::holds_alternative<T>(value) || (text && key.ends_with(kRegistryEnding))) continue;
      // An entry whose key is declared with another type is left for that type's table to convert
      // in its own second pass.
      if (SmartSecurity::fitsItsKey({key, value})) values[key] = std::get<T>(value);
    }
    for (const auto& [key, value] : entries) {
      if (std::holds_alternative<T>(value) || !declares(key)) continue;
      const auto stored = Preferences::stored(value);
      // A value already found with the right type wins over one that would need converting.
      const auto read = values.contains(key) ? std::nullopt : Preferences::decode(stored, kIndex);
      if (read) {
        values[key] = std::get<T>(*read);
        logging::warning("The saved {} is {}, of another type than the game's, and is read as {}", key,
                         Preferences::describe(stored), Preferences::describe(Preferences::stored(*read)));
      } else {
        logging::warning("The saved {} is of another type than the game's, and is left out", key);
      }
    }
    // Takes one framed key off the front at a time and stops at the first text that is not framed.
    // Listed keys without a value are skipped.
    for (auto end = order.find(kFrameClose); end != order.npos && order.starts_with(kFrameOpen);
         end = order.find(kFrameClose)) {
      const auto listed = values.find(order.substr(kFrameOpen.size(), end - kFrameOpen.size()));
      if (listed != values.end()) slot(listed->first) = listed->second;
      order.remove_prefix(end + kFrameClose.size());
    }
    // Values already assigned above are equal and written, so assigning them again does nothing
    // and keeps their place in the order.
    for (const auto& [key, value] : values) slot(key) = value;
    // The assignments went through the normal write path and were marked as changed, though they
    // came from the file.
    forgetChanges();
  }

  // registryChanged_ needs no check: a newly registered value is also in changed_, and takeOver,
  // which marks everything, sets wipePending too.
  bool hasChanges() const { return !changed_.empty(); }
  void listChanges(std::vector<Preferences::Entry>& entries) const {
    for (const Saved<T>* value : changed_) entries.push_back({value->key(), value->value_});
    if (registryChanged_) entries.push_back({std::string(kRegistryKey), registryText()});
  }
  void markAllChanged() {
    for (Saved<T>* value : registered_)
      if (!std::exchange(value->changed_, true)) changed_.push_back(value);
    registryChanged_ = true;
  }
  void forgetChanges() {
    for (Saved<T>* value : changed_) value->changed_ = false;
    changed_.clear();
    registryChanged_ = false;
  }

 private:
  // Writes nothing to a file. It records that the value now counts as written and gives it the
  // next place in the registry.
  void SavePoint(Saved<T>& value) {
    value.written_ = registryChanged_ = true;
    registered_.push_back(&value);
  }

  std::unordered_map<std::string_view, Saved<T>*> byKey_;
  std::deque<Saved<T>> undeclared_;
  std::vector<Saved<T>*> registered_, changed_;
  bool registryChanged_ = false;
};

namespace {

template <class T>
KeyTable<T>& table() {
  return KeyTable<T>::instance();
}

void forEachTable(auto visit) {
  visit(table<int>());
  visit(table<float>());
  visit(table<std::string>());
}

}  // namespace

void refuseNotANumber(const std::string& key) {
  static std::set<std::string, std::less<>> refused;
  if (refused.insert(key).second) logging::error("A write of NaN to {} was refused; it keeps its value", key);
}

// value_ is declared before initial_, so it is copied before initial is moved from. The
// declaration comes last because it needs key_.
template <class T>
Saved<T>::Saved(std::string key, T initial)
    : value_(initial), initial_(std::move(initial)), key_(std::move(key)) {
  table<T>().declare(*this);
}

template <class T>
void Saved<T>::noteWrite() {
  ++changeCount;
  table<T>().noteWrite(*this);
}

int SmartSecurity::GetInt(std::string_view key, int fallback) { return table<int>().get(key, fallback); }
float SmartSecurity::GetFloat(std::string_view key, float fallback) {
  return table<float>().get(key, fallback);
}

// A registry is built on request from the live table; an empty one leaves the caller's fallback in
// place.
std::string SmartSecurity::GetString(std::string_view key, std::string fallback) {
  forEachTable([&](const auto& keys) {
    if (key == keys.kRegistryKey && !keys.registered().empty()) fallback = keys.registryText();
  });
  return table<std::string>().get(key, std::move(fallback));
}

// Writing by key reaches the same object as the game's member, so the new value also replaces a
// formula's result.
void SmartSecurity::SetInt(std::string_view key, int value) { table<int>().slot(key) = value; }
void SmartSecurity::SetFloat(std::string_view key, float value) { table<float>().slot(key) = value; }
void SmartSecurity::SetString(std::string_view key, std::string value) {
  table<std::string>().slot(key) = std::move(value);
}

template <class T>
std::vector<std::string> SmartSecurity::registry() {
  std::vector<std::string> keys;
  for (const Saved<T>* value : table<T>().registered()) keys.push_back(value->key());
  return keys;
}

// The tables are asked in the order int, float, string, and the first answer stands.
std::optional<Preferences::Value> SmartSecurity::read(std::string_view key) {
  std::optional<Preferences::Value> value;
  forEachTable([&](const auto& keys) {
    if (key == keys.kRegistryKey) value = keys.registryText();
    if (!value) value = keys.read(key);
  });
  return value;
}

template <class T>
int SmartSecurity::declaredCount() {
  return table<T>().declaredCount();
}

// A key that no table declares fits any type.
bool SmartSecurity::fitsItsKey(const Preferences::Entry& entry) {
  bool fits = true;
  forEachTable([&](const auto& keys) {
    using Type = typename std::remove_cvref_t<decltype(keys)>::Type;
    if (!std::holds_alternative<Type>(entry.value) && keys.declares(entry.key)) fits = false;
  });
  return fits;
}

bool SmartSecurity::canBeKey(std::string_view text) {
  return !text.empty() && !text.ends_with(kRegistryEnding) && text.find(kFrameOpen) == text.npos &&
         text.find(kFrameClose) == text.npos;
}

std::string SmartSecurity::GetNote(std::string_view name) {
  const auto found = notes.find(name);
  return found == notes.end() ? "" : found->second;
}

void SmartSecurity::SetNote(const std::string& name, std::string text) {
  if (GetNote(name) == text) return;
  if (text.empty()) {
    notes.erase(name);
  } else {
    notes[name] = std::move(text);
  }
  // The name of an erased note is kept as well, so that commit sends its empty text to the file.
  changedNotes.insert(name);
}

std::string SmartSecurity::NoteOnFile(std::string_view name) {
  const auto found = notesOnFile.find(name);
  return found == notesOnFile.end() ? "" : found->second;
}

// Saves this one note at once and leaves changed values pending. The note in memory is not
// altered.
bool SmartSecurity::commitNote(const std::string& name, const std::string& text) {
  if (NoteOnFile(name) == text) return true;
  if (!loadedFrom) return false;
  const Preferences::Note note{name, text};
  try {
    loadedFrom->commit({}, std::span(&note, 1));
  } catch (const std::runtime_error& failure) {
    logging::error("The note {} cannot be saved: {}", name, failure.what());
    return false;
  }
  notesOnFile[name] = text;
  // If memory holds a different text, that one still has to be committed.
  if (GetNote(name) == text) changedNotes.erase(name);
  return true;
}

bool SmartSecurity::keepAside(std::span<const Preferences::Entry> entries) {
  if (!loadedFrom) return false;
  try {
    loadedFrom->keepAside(entries);
  } catch (const std::runtime_error& failure) {
    logging::error("Progress that is not kept cannot be kept aside: {}", failure.what());
    return false;
  }
  return true;
}

// Asks for a copy only when a nickname is set, and never cancels an earlier request.
void SmartSecurity::keepCopy() { copyPending |= !GetString("mynickname").empty(); }

void SmartSecurity::DeleteAll() {
  // Must come before the tables are cleared, since it reads the nickname from them.
  keepCopy();
  forEachTable([](auto& keys) { keys.clear(); });
  wipePending = true;
  ++changeCount;
}

void SmartSecurity::letGo(const Preferences& file) {
  // The pointer does not own the file, so a file has to be let go before it is destroyed. Letting
  // go of another file changes nothing.
  if (loadedFrom == &file) loadedFrom = nullptr;
}

const std::optional<std::filesystem::path>& SmartSecurity::setAside() {
  static const std::optional<std::filesystem::path> nothing;
  return loadedFrom ? loadedFrom->setAside() : nothing;
}

void SmartSecurity::load(Preferences& file) {
  // Taken before any table is cleared, so a failure here leaves the current values as they were.
  const auto entries = file.takeContents();
  forEachTable([&](auto& keys) { keys.load(entries); });
  notes.clear();
  changedNotes.clear();
  for (auto& [name, text] : file.takeNotes()) notes[name] = std::move(text);
  notesOnFile = notes;
  wipePending = copyPending = false;
  loadedFrom = &file;
  ++changeCount;
}

const Preferences* SmartSecurity::loadedFile() { return loadedFrom; }

// Replaces the held file's contents with those of other, and throws if no file is held. A failed
// commit also throws, but the new values are in memory by then and stay pending.
void SmartSecurity::takeOver(Preferences& other) {
  if (!loadedFrom) throw std::runtime_error("no preferences file is held");
  const auto entries = other.takeContents();
  forEachTable([&](auto& keys) {
    keys.load(entries);
    // Must follow load, which forgets all changes: to the held file, each of these values is new.
    keys.markAllChanged();
  });
  // Old notes that other lacks must be sent as empty texts.
  for (const auto& [name, text] : notes) changedNotes.insert(name);
  notes.clear();
  for (auto& [name, text] : other.takeNotes()) {
    changedNotes.insert(name);
    notes[name] = std::move(text);
  }
  wipePending = true;
  copyPending = false;
  ++changeCount;
  commit(*loadedFrom);
}

std::uint64_t SmartSecurity::changes() { return changeCount; }

bool SmartSecurity::hasChanges() {
  bool changed = wipePending || !changedNotes.empty();
  forEachTable([&](const auto& keys) { changed |= keys.hasChanges(); });
  return changed;
}

void SmartSecurity::commit(Preferences& file) {
  if (!hasChanges()) return;
  // The copy has to be made before the commit changes the file.
  if (copyPending) file.keepCopy();
  copyPending = false;
  std::vector<Preferences::Entry> changes;
  forEachTable([&](const auto& keys) { keys.listChanges(changes); });
  std::vector<Preferences::Note> noteChanges;
  for (const std::string& name : changedNotes) noteChanges.push_back({name, GetNote(name)});
  file.commit(changes, noteChanges, wipePending);
  // Reached only if the file's commit did not throw; otherwise the changes stay pending and the
  // next commit sends them again.
  forEachTable([](auto& keys) { keys.forgetChanges(); });
  for (const auto& [name, text] : noteChanges) notesOnFile[name] = text;
  changedNotes.clear();
  wipePending = false;
}

// Returns true also when there was nothing to save. After a false, the changes are still pending.
bool SmartSecurity::commitNow() {
  if (!loadedFrom) return false;
  try {
    commit(*loadedFrom);
  } catch (const std::runtime_error& failure) {
    logging::error("The values cannot be saved now: {}", failure.what());
    return false;
  }
  return true;
}

// The template bodies are in this file alone, so other files can link only to the types
// instantiated here.
#define TORIMEL_SAVED_TYPE(T)                                     \
  template Saved<T>::Saved(std::string, T);                       \
  template void Saved<T>::noteWrite();                            \
  template std::vector<std::string> SmartSecurity::registry<T>(); \
  template int SmartSecurity::declaredCount<T>();
TORIMEL_SAVED_TYPE(int)
TORIMEL_SAVED_TYPE(float)
TORIMEL_SAVED_TYPE(std::string)

}  // namespace torimel
