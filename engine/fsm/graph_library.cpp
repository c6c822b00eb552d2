/*
 * Loads graphs by name on first request and keeps them, so later requests for a name return the
 * same object. Get looks among the loaded graphs, then the texts added in memory, then the files
 * in the folder. Load parses through ParseGraph, which calls back into Resolve for hosted graphs,
 * so loading one graph can recursively load others.
 */
#include "engine/fsm/graph_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/fsm/fsm_log.h"
#include "engine/fsm/graph_loader.h"

namespace engine::fsm {

GraphLibrary::GraphLibrary(std::string directory, const TypeRegistry& registry, std::string label)
    : m_directory(std::move(directory)), m_label(label.empty() ? m_directory : std::move(label)), m_registry(registry) {}

namespace {
std::string FileOf(const std::string& directory, const std::string& name) {
  return directory + "/" + name + ".json";
}
}  // namespace

const Graph& GraphLibrary::Get(const std::string& name) {
  if (const auto it = m_graphs.find(name); it != m_graphs.end()) return *it->second;
  if (const auto text = m_texts.find(name); text != m_texts.end()) return Load(name, text->second, false);
  const std::string file = FileOf(m_label, name);
  std::ifstream in(FileOf(m_directory, name), std::ios::binary);
  if (!in) {
    auto graph = std::make_unique<Graph>();
    graph->name = name;
    graph->file = file;
    graph->problems.push_back({file, "", "", "no graph file; machines running it stay without a state"});
    LogError(FormatProblem(graph->problems.back()));
    return *m_graphs.emplace(name, std::move(graph)).first->second;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Load(name, text.str(), true);
}

const Graph& GraphLibrary::AddFromText(const std::string& name, std::string_view text) {
  AddText(name, text);
  return Get(name);
}

void GraphLibrary::AddText(const std::string& name, std::string_view text) {
  m_texts[name] = std::string(text);
  // Machines already running the old graph hold references into it: keep it alive for them, and let
  // the next machine that asks for the name load the new text.
  if (auto it = m_graphs.find(name); it != m_graphs.end()) {
    // Moving the pointer leaves the Graph at its address, so references held by machines stay
    // valid.
    m_replaced.push_back(std::move(it->second));
    m_graphs.erase(it);
  }
}

bool GraphLibrary::Exists(const std::string& name) const {
  if (m_graphs.count(name) != 0 || m_texts.count(name) != 0) return true;
  std::error_code ignored;
  // The error_code overload makes a failed lookup answer false instead of throwing.
  return std::filesystem::is_regular_file(FileOf(m_directory, name), ignored);
}

std::vector<std::string> GraphLibrary::ListFiles() const {
  std::vector<std::string> names;
  std::error_code error;
  // If the folder cannot be opened, the iterator starts at its end and the list comes back empty.
  for (const auto& entry : std::filesystem::directory_iterator(m_directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const Graph& GraphLibrary::Load(const std::string& name, std::string_view text, bool fromFile) {
  // The name stays on m_loading while its text is parsed. The graph enters m_graphs only
  // afterwards, so Get alone would not notice a cycle: if a hosts b and b hosts a, m_loading is
  // {a, b} when Resolve is asked for a, which it refuses instead of recursing without end.
  m_loading.push_back(name);
  const std::string file = fromFile ? FileOf(m_label, name) : name + ".json";
  std::unique_ptr<Graph> graph = ParseGraph(name, file, text, m_registry,
                                            [this](const std::string& sub, std::string& why) { return Resolve(sub, why); });
  m_loading.pop_back();
  return *(m_graphs[name] = std::move(graph));
}

const Graph* GraphLibrary::Resolve(const std::string& name, std::string& why) {
  if (std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end()) {
    why = "the graph would host itself";
    return nullptr;
  }
  if (!Exists(name)) {
    why = "no such graph";
    return nullptr;
  }
  const Graph& graph = Get(name);
  if (!graph.readable) {
    why = "the graph cannot be read";
    return nullptr;
  }
  return &graph;
}

}  // namespace engine::fsm
