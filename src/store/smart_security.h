// The saved values by key, the three key registries, and the way to and from the preferences file. Every key
// can be read and written here, also one that the game does not declare.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace torimel {

class SmartSecurity final {
 public:
  // These know nothing of a property's default or formula. The registries themselves read as strings, under
  // "int_smart_name", "float_smart_name" and "string_smart_name".
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);

  // A key must not be able to pass for a registry, nor break out of its frame in one.
  static bool canBeKey(std::string_view text);
  // Whether the value is of the type that the game declares its key with; any type fits an undeclared key. A
  // value of another type would be a second value under the same name, which the game never reads.
  static bool fitsItsKey(const Preferences::Entry& entry);

  // The keys of the ints, floats or strings written since the last wipe, in the order of their first writes.
  template <class T>
  static std::vector<std::string> registry();

  // The value as the game reads it, default or formula included; nothing if the key is neither declared nor
  // written.
  static std::optional<Preferences::Value> read(std::string_view key);
  template <class T>
  static int declaredCount();

  // A note beside the values, for what is the device's own rather than progress, such as the claims that got
  // no answer: it is committed with the values, but no registry lists it, so no cloud copy carries it, and no
  // wipe or load of the values forgets it. An empty text is no note.
  static std::string GetNote(std::string_view name);
  static void SetNote(const std::string& name, std::string text);
  // The note as the file holds it: as it was last committed, or as commitNote() last wrote it.
  static std::string NoteOnFile(std::string_view name);
  // Writes `text` as the note at once to the file that the values were loaded from, in a transaction of its
  // own, for what must be on file before the step ends. The note itself (GetNote) is left as it is, and if it
  // says otherwise, it waits for the step's commit with the values and the other notes, so that what the
  // step changed of them lands with it. Says whether `text` is on file.
  static bool commitNote(const std::string& name, const std::string& text);
  // Writes the note as it stands.
  static bool commitNote(const std::string& name) { return commitNote(name, GetNote(name)); }

  // If the values are a named player's, has the next commit copy the file before it changes it.
  static void keepCopy();
  // Keeps `entries` beside the file that the values were loaded from, as that file's copies are kept. Says
  // whether it did.
  static bool keepAside(std::span<const Preferences::Entry> entries);
  // Forgets every value and empties the registries, after keepCopy().
  static void DeleteAll();

  // Replaces everything in memory with what the file held, and keeps to that file for commitNote() until
  // it is let go.
  static void load(Preferences& file);
  // The file that the values were loaded from, if it is still held.
  static const Preferences* loadedFile();
  // Replaces everything in memory, notes too, with what `other` holds, and commits that at once to the file
  // that the values were loaded from, in place of all it held. Throws if that commit fails.
  static void takeOver(Preferences& other);
  static void letGo(const Preferences& file);
  // Where the file that the values were loaded from kept what it could not read, if it set anything aside.
  static const std::optional<std::filesystem::path>& setAside();
  static bool hasChanges();
  // Goes up with every write that changes a value, and with every wipe and load: whoever shows saved values
  // compares it with what it saw last to learn, cheaply, whether anything may have moved.
  static std::uint64_t changes();
  // Writes what has changed as one transaction. If that throws, the changes wait for the next commit.
  static void commit(Preferences& file);
  // Commits to the file that the values were loaded from at once, for what must be on file before anything
  // waits on the network. Says whether it is; if not, the changes wait for the step's commit.
  static bool commitNow();
};

}  // namespace torimel
