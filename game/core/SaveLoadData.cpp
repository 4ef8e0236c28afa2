/*
 * Turns the saved state into JSON and back by walking VisitMembers, so the names and order given
 * there decide what is written and looked for. Write and Read recurse into nested groups and treat
 * other members as stored values, kept under "Value". LoadJson gathers the problems in one list
 * and goes on after each, so a damaged member keeps its present value while its neighbours still
 * load.
 */
#include "game/core/SaveLoadData.h"

#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

template <class T>
concept Nested = requires(T& t) {
  t.VisitMembers([](const char*, auto&) {});
};

template <class Node>
Json Write(Node& node) {
  Json out = Json::object();
  node.VisitMembers([&](const char* name, auto& member) {
    using Member = std::remove_reference_t<decltype(member)>;
    if constexpr (Nested<Member>) {
      out[name] = Write(member);
    } else {
      out[name] = Json{{"Value", member.Value()}};
    }
  });
  return out;
}

// A number such as 3000000000 is refused rather than narrowed to int, and so is 3.0, which parses
// as a floating-point value. Each stored type needs an overload of its own.
bool Fits(const Json& value, const StoredValue<int>&) {
  return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
         value <= std::numeric_limits<int>::max();
}
bool Fits(const Json& value, const StoredValue<bool>&) { return value.is_boolean(); }

// Whole numbers the game can use: a level counts from 1, coins from 0.
struct Bounds {
  const char* path;
  int min;
};
// The paths are compared with the dotted ones Read builds, so a renamed member must be renamed
// here too.
constexpr Bounds kBounds[] = {{"Game.Level", 1}, {"Game.Coins", 0}};

// A bool lands here: the exact template match beats the promotion to int.
template <class T>
T WithinBounds(T value, const std::string&, std::vector<std::string>&) {
  return value;
}
int WithinBounds(int value, const std::string& path, std::vector<std::string>& problems) {
  for (const Bounds& b : kBounds) {
    if (path == b.path && value < b.min) {
      problems.push_back(path + ".Value " + std::to_string(value) + " is below " + std::to_string(b.min) + "; " +
                         std::to_string(b.min) + " is used");
      return b.min;
    }
  }
  return value;
}

template <class Node>
void Read(Node& node, const Json& json, const std::string& path, std::vector<std::string>& problems) {
  node.VisitMembers([&](const char* name, auto& member) {
    auto it = json.find(name);
    if (it == json.end()) return;
    const std::string here = path.empty() ? name : path + "." + name;
    if (!it->is_object()) {
      problems.push_back(here + " is not an object");
      return;
    }
    using Member = std::remove_reference_t<decltype(member)>;
    if constexpr (Nested<Member>) {
      Read(member, *it, here, problems);
    } else {
      auto value = it->find("Value");
      if (value == it->end()) return;
      if (!Fits(*value, member)) {
        problems.push_back(here + ".Value has the wrong type");
        return;
      }
      // A changed value makes SetValue request a save. While SaveLoadSystem loads on waking, its
      // data_ is still null, so that request writes nothing over the stored text.
      member.SetValue(
          WithinBounds(value->template get<std::remove_cvref_t<decltype(member.Value())>>(), here, problems));
    }
  });
}

}  // namespace

std::string SaveLoadData::ToJson() { return Write(*this).dump(); }

std::vector<std::string> SaveLoadData::LoadJson(const std::string& text) {
  std::vector<std::string> problems;
  // The last argument makes bad text yield a discarded value instead of an exception.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back("the text is not valid JSON");
  } else if (!doc.is_object()) {
    problems.push_back("the document is not an object");
  } else {
    Read(*this, doc, "", problems);
  }
  return problems;
}
