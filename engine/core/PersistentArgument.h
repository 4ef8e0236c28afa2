#pragma once
// PersistentArgument: the one argument a call wired in content may carry. Content writes it as
// the JSON value itself: true/false, a whole number, a number, a string, or a reference to an
// object or component of the same file ({"ref": "id", ...}).

#include <string>

#include "engine/core/Field.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ArgumentKind { None, Bool, Int, Float, String, Object };

/// "a bool", "an int"... for messages.
const char* DescribeArgument(ArgumentKind kind);

struct PersistentArgument {
  ArgumentKind kind = ArgumentKind::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  Ref<Object> objectValue;

  /// Whether a method taking `wanted` can be called with this argument; a whole number also
  /// serves a float.
  bool Fits(ArgumentKind wanted) const {
    return kind == wanted || (wanted == ArgumentKind::Float && kind == ArgumentKind::Int);
  }
  float AsFloat() const { return kind == ArgumentKind::Int ? static_cast<float>(intValue) : floatValue; }

  void Fields(FieldVisitor& f) {
    f("kind", kind);
    f("boolValue", boolValue);
    f("intValue", intValue);
    f("floatValue", floatValue);
    f("stringValue", stringValue);
    f("objectValue", objectValue);
  }
  bool ReadContent(const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error);
};

}  // namespace engine
