#pragma once
// GlDrawState: what the GPU driver builds a draw's machine code for, as the renderer draws it: the
// program (pass and variant), blending, the depth test, the kind of image drawn into and the kind
// of texture sampled. A software GPU compiles each new combination at the draw that first uses it,
// which can take longer than a frame; the renderer notes each state it draws with, and prepares a
// list of them ahead (GlRenderBackend::PrepareAhead), so that no frame a player sees pays for one.
//
// A state has a name for lists in content files, e.g.
//   "surface:shadows,fog-linear,lights-1,graded opaque write screen none soft-shadows"
//   "draw-list:textured additive test scene bilinear,clamp,pot,mips"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class Texture;

enum class GlPass : std::uint8_t {
  Surface,            ///< lit and unlit meshes, skinned ones too; variant: surface_bits
  Shadow,             ///< the shadow map
  Sky,                ///< the gradient sky
  DrawList,           ///< UI, text and particles; variant 1 when textured
  BloomBright,        ///< the bright pass of bloom
  BloomBlur,          ///< the blur of bloom
  Composite,          ///< the 3D image onto the screen, with its effects; variant: composite_bits
  VignetteOverFrame,  ///< the vignette blended over a frame drawn at the screen's size
};

enum class GlBlend : std::uint8_t {
  Off,
  Alpha,
  Additive,
  OverFrame,  ///< premultiplied colour over the frame, the frame's alpha kept
};
enum class GlDepth : std::uint8_t {
  Off,
  Write,          ///< tested and written
  Test,           ///< tested, not written
  TestLessEqual,  ///< tested (less or equal), not written: the sky behind the scene
};
enum class GlTarget : std::uint8_t { Screen, SceneImage, ShadowMap, BloomImage };

/// Surface program variants (the bits of the variant number).
namespace surface_bits {
constexpr int kUnlit = 1;
constexpr int kTextured = 2;
constexpr int kShadows = 4;
constexpr int kFogShift = 3;    ///< 2 bits: 0 none, 1 linear, 2 exponential, 3 exponential squared
constexpr int kLightShift = 5;  ///< 3 bits: 0…4 lights
constexpr int kGlossy = 1 << 8;
constexpr int kGraded = 1 << 9;
}  // namespace surface_bits

/// Composite program variants.
namespace composite_bits {
constexpr int kBloom = 1;
constexpr int kVignette = 2;
constexpr int kOutline = 4;
constexpr int kScaled = 8;  ///< the 3D image has another size than the screen
constexpr int kCount = 16;
}  // namespace composite_bits

/// What the driver sees of a sampled texture.
struct GlTextureKind {
  bool present = false;
  bool point = false;   ///< nearest texel, else bilinear
  bool repeat = false;  ///< else clamped to the edge
  bool potWidth = true;
  bool potHeight = true;
  bool mipmapped = false;

  static GlTextureKind Of(const Texture& texture);
  friend bool operator==(const GlTextureKind&, const GlTextureKind&) = default;
};

struct GlDrawState {
  GlPass pass = GlPass::Surface;
  int variant = 0;
  GlBlend blend = GlBlend::Off;
  GlDepth depth = GlDepth::Write;
  GlTarget target = GlTarget::Screen;
  GlTextureKind texture;     ///< the main texture, when the program samples one
  bool softShadows = false;  ///< surfaces with shadows: the shadow map is filtered

  /// One number per state, for sets.
  std::uint64_t Key() const;
  friend bool operator==(const GlDrawState&, const GlDrawState&) = default;
};

/// A state without a texture.
GlDrawState MakeDrawState(GlPass pass, int variant, GlBlend blend, GlDepth depth, GlTarget target);

/// The states a renderer has drawn with, by its frames and ahead of them.
class GlDrawStateLog {
 public:
  /// Call right before a draw, its GL state set.
  void Note(const GlDrawState& state);
  /// While on, the draws noted prepare states ahead; otherwise they are a frame's.
  void SetPreparing(bool preparing);
  /// Whether a draw has used the state, ahead or in a frame.
  bool Has(const GlDrawState& state) const { return keys_.contains(state.Key()); }
  /// The states frames have drawn with, in the order they first did.
  const std::vector<GlDrawState>& drawnByFrames() const { return frameStates_; }
  /// The states a frame drew with that nothing had drawn before (the driver built them in that
  /// frame), since the last call.
  std::vector<GlDrawState> TakeNewInFrames() { return std::exchange(newInFrames_, {}); }
  /// Called at the first draw with each state, right before it (tests read the GL state there).
  std::function<void(const GlDrawState&)> onFirstDraw;

 private:
  std::unordered_set<std::uint64_t> keys_;
  std::unordered_set<std::uint64_t> frameKeys_;
  std::vector<GlDrawState> frameStates_;
  std::vector<GlDrawState> newInFrames_;
  bool preparing_ = false;
  std::uint64_t last_ = ~0ull;  ///< most draws repeat the state before them
};

/// Sets the GL blending (and colour mask) and depth test of a state; every draw the renderer
/// notes sets them so, which is what lets a state be prepared apart from the frame that uses it.
void ApplyBlend(GlBlend blend);
void ApplyDepth(GlDepth depth);

/// The #define lines of a surface variant.
std::string SurfaceDefines(int variant);
std::string DrawStateName(const GlDrawState& state);
/// Null when the text names no state (a list from an older build, a typing error).
std::optional<GlDrawState> ParseDrawState(std::string_view name);

}  // namespace engine
