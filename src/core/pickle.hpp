// The host interpreter's object-serialisation format (protocol 0, a text format): one record at a
// time, read into values and written from them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/value.hpp"

namespace core::pickle {

// A host class the reader may build, by module and class name. Reading never runs or builds
// anything else the data names: any other class is refused.
struct AllowedClass {
  std::string module;
  std::string name;
};

// The deepest nesting of containers that is read or written. The host's own writer recurses and
// stops near this depth, and every consumer of a value recurses over it.
inline constexpr std::size_t kMaxNesting = core::kMaxNesting;

// An instance of a host class, as a record holds it. It remembers its module, its class and the
// form it came in, so that writing it back gives the host's own bytes. Its attributes are the
// entries of the instance's state dictionary, in the record's order.
class PickledObject : public HostObject {
 public:
  enum class Form {
    OldStyle,  // a classic class: INST, then the state dictionary, always
    NewStyle,  // a class derived from object: copy_reg._reconstructor, then the state if not empty
  };

  PickledObject(std::string_view module, std::string_view name, Form form);

  const std::string& module() const noexcept { return module_.str(); }
  const std::string& name() const noexcept { return name_.str(); }
  Form form() const noexcept { return form_; }

  ObjectPtr clone() const override { return std::make_shared<PickledObject>(*this); }

 private:
  InternedName module_;
  InternedName name_;
  Form form_;
};

// What made a record unreadable, for callers that name it in their own words.
enum class ReadFault {
  Truncated,       // the data ends inside the record
  Malformed,       // an opcode or argument the format does not allow there
  SelfContaining,  // a list, dictionary or tuple that holds itself
  TooDeep,         // containers nested past kMaxNesting
  ClassRefused,    // a class that is not allowed, or a use of one that is not
  TooLarge,        // repeated strings past the reader's bound
};

// The error load() throws: a FileError that also says which fault, at which byte, and for
// ClassRefused the class named ("module.name", empty when the data names none).
class ReadError : public FileError {
 public:
  ReadError(ReadFault fault, const std::string& message, std::size_t byte, std::string className = {})
      : FileError(message, "byte " + std::to_string(byte)),
        fault_(fault),
        byte_(byte),
        className_(std::move(className)) {}
  ReadFault fault() const noexcept { return fault_; }
  std::size_t byte() const noexcept { return byte_; }
  const std::string& className() const noexcept { return className_; }

 private:
  ReadFault fault_;
  std::size_t byte_;
  std::string className_;
};

// Reads one record starting at `pos` and leaves `pos` after its STOP opcode. Byte strings become
// byte texts, unicode strings texts, tuples tuples, longs integers marked as longs, instances of
// allowed classes PickledObjects. A CR LF line end reads as LF, as the host's text-mode files have
// it. Throws ReadError (with the byte offset) on a truncated or damaged record, on a class that is
// not allowed, on nesting past kMaxNesting and on a value that contains itself; `pos` is then left
// after the bytes read so far, where the host's reader leaves its stream.
Value load(std::string_view data, std::size_t& pos, const std::vector<AllowedClass>& allowed);

// Writes one record in protocol 0, as the host's own writer would, with LF line ends. Integers
// are written as INT whatever their size, longs (Value::isLong) as LONG; a host object that is not
// a PickledObject is written as an instance of a class derived from object, named by its
// className() split at the last dot. Throws TypeError for a value the format has no form for (a
// date, a record) and ValueError for one it cannot hold (invalid UTF-8 text, a class name without
// a module, nesting past kMaxNesting).
std::string dump(const Value& v);

}  // namespace core::pickle
