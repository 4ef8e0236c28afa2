/*
 * Turns layer names and content values into 32-bit masks, looking names up in the engine's layer
 * table. GetMask tolerates an unknown name, while ReadContent stops at the first bad entry and
 * fills in error. ReadBits serves both numeric forms, the bare number and the one-key object. A
 * failed read leaves the mask's value as it was.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'; it is left out of the mask");
      continue;
    }
    // The shift is unsigned because layer 31 lands on the sign bit.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

namespace {

// The bits of a mask written as one number: a signed or an unsigned 32-bit pattern.
bool ReadBits(const nlohmann::ordered_json& number, int& bits, std::string& error) {
  // Unsigned numbers get a second test: 2^64 - 1 read as long long wraps to -1, which the signed
  // range alone would accept as every layer.
  if (!number.is_number_integer() || number.get<long long>() < std::numeric_limits<int>::min() ||
      number.get<long long>() > std::numeric_limits<std::uint32_t>::max() ||
      (number.is_number_unsigned() && number.get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max())) {
    error = "a layer mask is a list of layer names, or its 32 bits as a whole number; got " + number.dump();
    return false;
  }
  // -1 and 4294967295 both end up as the same 32 set bits.
  bits = static_cast<int>(static_cast<std::uint32_t>(number.get<long long>()));
  return true;
}

}  // namespace

bool LayerMask::ReadContent(const nlohmann::ordered_json& content, ReferenceResolver&, std::string& error) {
  if (content.is_number()) return ReadBits(content, value, error);
  if (content.is_object() && content.size() == 1 && content.contains("value")) {
    return ReadBits(content["value"], value, error);
  }
  if (!content.is_array()) {
    error = "a layer mask is a list of layer names, like [\"Track\", \"Blocking\"]";
    return false;
  }
  std::uint32_t bits = 0;
  for (const auto& layer : content) {
    int index = -1;
    if (layer.is_string()) {
      index = NameToLayer(layer.get<std::string>());
      if (index < 0) {
        error = "no layer is named '" + layer.get<std::string>() + "' (layer names are in layers.json)";
        return false;
      }
    } else if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() < kLayerCount) {
      index = layer.get<int>();
    } else {
      error = "a layer of a mask is a layer name or a number 0…31; got " + layer.dump();
      return false;
    }
    // A repeated layer changes nothing: 0, 3, 3 gives 9. An empty list gives 0.
    bits |= 1u << index;
  }
  value = static_cast<int>(bits);
  return true;
}

}  // namespace engine
