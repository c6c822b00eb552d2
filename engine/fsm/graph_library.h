#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/fsm/action_types.h"
#include "engine/fsm/graph.h"

namespace engine::fsm {

/// The loaded graphs by name: each file under the graphs folder is parsed once, with the action types
/// registered at that time, and shared by every machine that runs it. Tests add graphs from text.
/// A missing or unreadable graph is kept as an empty graph, so it is reported once, not per machine.
class GraphLibrary {
public:
  /// `directory` holds NAME.json files ("<content>/graphs"); `registry` (with its action types) must
  /// outlive the library. Log lines name a file as `label`/NAME.json ("data/graphs/hero.json"); the
  /// label defaults to the directory.
  GraphLibrary(std::string directory, const TypeRegistry& registry, std::string label = {});

  /// The graph `name` (no extension), loading it and its sub-machine graphs on first use. Never null:
  /// a graph that cannot be read has no states and its problem has been logged.
  const Graph& Get(const std::string& name);
  /// Parses `text` as graph `name` in place of the file; for tests and tools. Replaces an earlier one
  /// only if no machine holds it, so add graphs before making machines.
  const Graph& AddFromText(const std::string& name, std::string_view text);
  /// Registers `text` as graph `name` without loading it yet (graphs that host one another). A graph of
  /// that name already loaded stays alive for the machines running it; later machines get the new text.
  void AddText(const std::string& name, std::string_view text);
  /// Whether `name` is loaded or exists as a file.
  bool Exists(const std::string& name) const;
  /// Names of every NAME.json in the directory, sorted.
  std::vector<std::string> ListFiles() const;

  const std::string& Directory() const { return m_directory; }
  const TypeRegistry& Registry() const { return m_registry; }

private:
  const Graph& Load(const std::string& name, std::string_view text, bool fromFile);
  const Graph* Resolve(const std::string& name, std::string& why);

  std::string m_directory;
  std::string m_label;
  const TypeRegistry& m_registry;
  std::unordered_map<std::string, std::unique_ptr<Graph>> m_graphs;
  std::unordered_map<std::string, std::string> m_texts;   // graphs added from text, by name
  std::vector<std::string> m_loading;                       // the chain of graphs being loaded
  std::vector<std::unique_ptr<Graph>> m_replaced;           // replaced by AddText, still run by machines
};

}  // namespace engine::fsm
