/*
 * Turns a JSON value from content into a typed argument, choosing the kind from the JSON type
 * alone, and words the kinds for error messages. The argument is cleared first and its kind is set
 * only once the value has passed its checks, so a failed read leaves it as None with the reason in
 * error.
 */
#include "engine/core/PersistentArgument.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

const char* DescribeArgument(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Bool: return "true or false";
    case ArgumentKind::Int: return "a whole number";
    case ArgumentKind::Float: return "a number";
    case ArgumentKind::String: return "a string";
    case ArgumentKind::Object: return "a reference to an object";
  }
  return "?";
}

bool PersistentArgument::ReadContent(const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error) {
  *this = {};
  if (value.is_boolean()) {
    kind = ArgumentKind::Bool;
    boolValue = value.get<bool>();
  } else if (value.is_number_integer()) {
    // Unsigned values are tested apart because a huge one read as signed could turn negative and
    // pass. 2147483647 is accepted, 2147483648 refused.
    if (value.is_number_unsigned() ? value.get<unsigned long long>() > std::numeric_limits<int>::max()
                                   : (value.get<long long>() < std::numeric_limits<int>::min() ||
                                      value.get<long long>() > std::numeric_limits<int>::max())) {
      error = value.dump() + " is outside the range of an int argument";
      return false;
    }
    kind = ArgumentKind::Int;
    intValue = value.get<int>();
  } else if (value.is_number_float()) {
    // Checked while still a double, since converting an out-of-range double to float is undefined;
    // 1e39 stops here.
    if (std::fabs(value.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
      error = value.dump() + " is outside the range of a float argument";
      return false;
    }
    kind = ArgumentKind::Float;
    floatValue = static_cast<float>(value.get<double>());
  } else if (value.is_string()) {
    kind = ArgumentKind::String;
    stringValue = value.get<std::string>();
  } else if (value.is_object()) {
    Object* target = refs.Resolve(value, typeid(Object), error);
    if (!target) return false;
    kind = ArgumentKind::Object;
    objectValue = target;
  } else if (!value.is_null()) {
    error = "an argument is true/false, a number, a string or a reference like {\"ref\": \"id\"}";
    return false;
  }
  // JSON null reaches this point as None, the same as giving no argument.
  return true;
}

}  // namespace engine
