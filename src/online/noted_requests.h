// Requests that the service may have carried out without the device knowing, or that it still owes them, kept
// in a note beside the store until they are settled, so that neither a close nor a kill forgets one.
//
// A request lands on file with the commit that holds what made it owed, or, when it must be on file before it
// leaves, at once (noteBeforeSending). It leaves the file only with the commit that holds what its answer
// changed in the store. So a kill at any moment leaves on file either the request, to be made again, or its
// effect: never neither, and never both.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace torimel {

// The values of a note that holds a JSON list. A note that is not one, as a hand may leave it, lists nothing.
std::vector<nlohmann::json> readNoteList(const std::string& text);

class NotedRequests final {
 public:
  // Each request is a JSON value, and an equal value is the same request.
  explicit NotedRequests(std::string note) : note_(std::move(note)) {}

  // Those not yet settled, oldest first.
  std::vector<nlohmann::json> list() const;
  bool lists(const nlohmann::json& request) const;

  // Adds the request, to land on file with the next commit of the store.
  void add(const nlohmann::json& request);
  // Adds the request and writes it to the file at once, in a transaction of its own, leaving on file every
  // request that is there, settled since or not. Says whether it is on file; if it is not, it is not added
  // either, and must not be sent.
  bool noteBeforeSending(const nlohmann::json& request);
  // Takes the request off the list. It leaves the file with the next commit of the store, which holds what
  // its answer changed.
  void settle(const nlohmann::json& request);

 private:
  void keep(const std::vector<nlohmann::json>& requests) const;

  std::string note_;
};

}  // namespace torimel
