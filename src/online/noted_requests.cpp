#include "online/noted_requests.h"

#include <algorithm>

#include "platform/net/backend_result.h"
#include "store/smart_security.h"

namespace torimel {

std::vector<nlohmann::json> readNoteList(const std::string& text) {
  if (nestsTooDeeply(text)) return {};
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return {};
  return {list.begin(), list.end()};
}

namespace {

std::string textOf(const std::vector<nlohmann::json>& requests) {
  return requests.empty() ? "" : nlohmann::json(requests).dump();
}

}  // namespace

std::vector<nlohmann::json> NotedRequests::list() const {
  return readNoteList(SmartSecurity::GetNote(note_));
}

bool NotedRequests::lists(const nlohmann::json& request) const {
  return std::ranges::count(list(), request) > 0;
}

void NotedRequests::keep(const std::vector<nlohmann::json>& requests) const {
  SmartSecurity::SetNote(note_, textOf(requests));
}

void NotedRequests::add(const nlohmann::json& request) {
  auto requests = list();
  if (std::ranges::count(requests, request) > 0) return;
  requests.push_back(request);
  keep(requests);
}

// The file takes this one request on top of what it holds: a request settled in this step leaves it only
// with the step's commit, in which its effect lands too.
bool NotedRequests::noteBeforeSending(const nlohmann::json& request) {
  const bool listed = lists(request);
  add(request);
  auto onFile = readNoteList(SmartSecurity::NoteOnFile(note_));
  if (std::ranges::count(onFile, request) == 0) onFile.push_back(request);
  if (SmartSecurity::commitNote(note_, textOf(onFile))) return true;
  if (!listed) settle(request);
  return false;
}

void NotedRequests::settle(const nlohmann::json& request) {
  auto requests = list();
  std::erase(requests, request);
  keep(requests);
}

}  // namespace torimel
