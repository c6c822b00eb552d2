#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawList;
struct DrawCommand;
enum class BlendMode : std::uint8_t;
class Texture;

/// Runs a draw list on an SDL_Renderer: the one code path of both back-ends, so a headless PNG shows what
/// the window shows. Textures are uploaded on first use and again when their version changes; the cache
/// belongs to one renderer.
class CommandExecutor {
public:
  explicit CommandExecutor(SDL_Renderer* renderer);
  ~CommandExecutor();
  CommandExecutor(const CommandExecutor&) = delete;
  CommandExecutor& operator=(const CommandExecutor&) = delete;

  /// Draws `list` onto a `width` x `height` target (screen pixels, y up).
  void Execute(const DrawList& list, int width, int height);
  /// Drops uploaded textures not used for this many frames.
  void Trim(int maxIdleFrames = 300);

private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  SDL_Texture* Upload(const Texture& texture);
  void Remember(const Texture& texture, SDL_Texture* uploaded);
  /// A textured triangle command, its vertices already in m_vertices (renumbered from `lo`).
  void DrawTexturedTriangles(const DrawCommand& c, SDL_Texture* t, const std::uint32_t* indices, std::uint32_t lo);
  void SetTextureState(SDL_Texture* t, BlendMode blend, bool bilinear, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a);

  SDL_Renderer* m_renderer;
  std::unordered_map<std::uint64_t, Cached> m_textures;   // by Texture::Id()
  std::unique_ptr<std::vector<SDL_Vertex>> m_vertices;    // reused per frame
  std::vector<int> m_indices;
  std::vector<std::uint8_t> m_upload;   // pixels converted for upload
  std::uint64_t m_frame = 0;
  SDL_Texture* m_lastTexture = nullptr;   // the state last set, to skip repeats
  std::uint64_t m_lastState = 0;
  const Texture* m_lastSource = nullptr;  // the last texture uploaded or found, checked by id and version
  std::uint64_t m_lastSourceId = 0;
  std::uint32_t m_lastSourceVersion = 0;
  SDL_Texture* m_lastUploaded = nullptr;
};

}  // namespace engine
