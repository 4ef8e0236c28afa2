/*
 * Loads the layer table from JSON into the global Layers. LoadLayerNames parses the file, resets
 * Layers, then reads the names and after them the ignored pairs, since a pair may use a name from
 * the same file. Bad entries are logged and skipped, and the combined result is returned as one
 * bool.
 */
#include "engine/scene/LayerTable.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// The whole text must be a number from 0 to 31: "8" gives 8, while "8a", "32" and "" give -1.
int LayerNumber(std::string_view text) {
  int layer = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), layer);
  if (ec != std::errc() || end != text.data() + text.size() || layer < 0 || layer > 31) return -1;
  return layer;
}

bool ReadNames(const std::string& file, const json& names) {
  if (!names.is_object()) {
    Log::Error(file + ": \"names\" must be an object of layer numbers and names");
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : names.items()) {
    const int layer = LayerNumber(key);
    if (layer < 0 || !value.is_string()) {
      Log::Error(file + ": '" + key + "' must be a layer number 0…31 with a name");
      ok = false;
      continue;
    }
    Layers::SetName(layer, value.get<std::string>());
  }
  return ok;
}

// A layer of a pair: its name, or its number.
int PairLayer(const json& layer) {
  if (layer.is_string()) return Layers::NameToLayer(layer.get<std::string>());
  // The range is tested as long long before narrowing; read straight into an int, 4294967304 could
  // pass as layer 8.
  if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() <= 31) return layer.get<int>();
  return -1;
}

bool ReadIgnoredCollisions(const std::string& file, const json& pairs) {
  if (!pairs.is_array()) {
    Log::Error(file + ": \"ignoredCollisions\" must be a list of layer pairs like [\"Player\", \"Enemy\"]");
    return false;
  }
  bool ok = true;
  for (const json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2) {
      Log::Error(file + ": ignoredCollisions entry " + pair.dump() + " must be a pair of two layers");
      ok = false;
      continue;
    }
    const int a = PairLayer(pair[0]);
    const int b = PairLayer(pair[1]);
    if (a < 0 || b < 0) {
      // When both layers are wrong, only the first is named.
      Log::Error(file + ": ignoredCollisions entry " + pair.dump() + " names " + (a < 0 ? pair[0] : pair[1]).dump() +
                 ", which is no layer name of \"names\" and no number 0…31");
      ok = false;
      continue;
    }
    Layers::SetCollide(a, b, false);
  }
  return ok;
}

}  // namespace

bool LoadLayerNames(std::string_view fileName) {
  const std::string file(fileName);
  json doc;
  if (!Content::ReadJson(file, doc)) return false;
  if (!doc.is_object()) {
    Log::Error(file + ": expected {\"names\": {...}, \"ignoredCollisions\": [...]}");
    return false;
  }
  // Reached only with a parsed JSON object, so a file that cannot be read leaves the former table
  // in place.
  Layers::Reset();                                          // a table replaces the one read before, matrix included
  if (!doc.contains("names")) return ReadNames(file, doc);  // the older table of names only

  // Names are read ahead of the loop, wherever "names" stands in the file, so that NameToLayer
  // knows them when the pairs are read.
  bool ok = ReadNames(file, doc["names"]);
  for (const auto& [key, value] : doc.items()) {
    if (key == "ignoredCollisions") {
      // The call stands before ok, as && would otherwise skip the pairs after an error in the
      // names.
      ok = ReadIgnoredCollisions(file, value) && ok;
    } else if (key != "names") {
      Log::Error(file + ": unknown key '" + key + "'; expected \"names\" and \"ignoredCollisions\"");
      ok = false;
    }
  }
  return ok;
}

}  // namespace engine
