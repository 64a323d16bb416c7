// The one dynamic value type of the system: what records, host arrays and documents hold.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/date.hpp"

namespace core {

class Value;
class Dict;
class HostObject;

// The deepest nesting of lists, tuples and dictionaries that any walk over a value follows (text
// forms, equality, ordering, hashing, copies, JSON). The host's own writer stops near this depth;
// a deeper or self-containing value is refused with a ValueError, never left to exhaust the stack.
inline constexpr std::size_t kMaxNesting = 1000;

// Implemented by the record framework; a value holds records by identity, never owns them.
class RecordBase {
 public:
  virtual ~RecordBase() = default;
  virtual std::string_view className() const = 0;
  virtual std::string_view moduleName() const = 0;
  // The record's text form; by default the original's "<module.Class object>".
  virtual std::string repr() const;
};

using List = std::vector<Value>;
// Lists and dictionaries are shared by reference, as the original's containers are: two holders of
// one list see each other's changes. Tuples are shared too but never change.
using ListPtr = std::shared_ptr<List>;
using TuplePtr = std::shared_ptr<const List>;
using DictPtr = std::shared_ptr<Dict>;
using ObjectPtr = std::shared_ptr<HostObject>;

// A byte text: bytes in some outside encoding (cp1252 in the host's arrays), kept apart from text.
struct Bytes {
  std::string data;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Real, Text, Bytes, List, Tuple, Dict, Date, Record, Object };

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : v_(b) {}
  Value(int i) noexcept : v_(std::int64_t{i}) {}
  Value(long i) noexcept : v_(std::int64_t{i}) {}
  Value(long long i) noexcept : v_(std::int64_t{i}) {}
  Value(unsigned i) noexcept : v_(std::int64_t{i}) {}
  Value(double d) noexcept : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) noexcept : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Bytes b) noexcept : v_(std::move(b)) {}
  Value(ListPtr l) noexcept : v_(std::move(l)) {}
  Value(TuplePtr t) noexcept : v_(std::move(t)) {}
  Value(DictPtr d) noexcept : v_(std::move(d)) {}
  Value(Date d) noexcept : v_(d) {}
  Value(RecordBase* r) noexcept {
    if (r) v_ = r;
  }
  template <class T>
  requires(std::is_base_of_v<RecordBase, T> && !std::is_same_v<T, RecordBase>) Value(T* r)
  noexcept : Value(static_cast<RecordBase*>(r)) {}
  Value(ObjectPtr o) noexcept {
    if (o) v_ = std::move(o);
  }

  static Value bytes(std::string data) { return Value(Bytes{std::move(data)}); }
  // An integer the host holds as a long: of kind Int and equal to the int of the same value, but
  // remembered as a long so that it is written back as one.
  static Value makeLong(std::int64_t i) noexcept;
  static Value makeList(std::initializer_list<Value> items = {});
  static Value makeList(List items);
  static Value makeTuple(std::initializer_list<Value> items = {});
  static Value makeTuple(List items);
  static Value makeDict(std::initializer_list<std::pair<Value, Value>> items = {});

  Kind kind() const noexcept {
    const std::size_t i = v_.index();
    return i == kLongIndex ? Kind::Int : static_cast<Kind>(i);
  }
  bool isNull() const noexcept { return kind() == Kind::Null; }
  bool isBool() const noexcept { return kind() == Kind::Bool; }
  bool isInt() const noexcept { return kind() == Kind::Int; }
  bool isLong() const noexcept { return v_.index() == kLongIndex; }
  bool isReal() const noexcept { return kind() == Kind::Real; }
  // bool, integer or real: the kinds that compare with each other by value.
  bool isNumber() const noexcept { return isBool() || isInt() || isReal(); }
  bool isText() const noexcept { return kind() == Kind::Text; }
  bool isBytes() const noexcept { return kind() == Kind::Bytes; }
  bool isList() const noexcept { return kind() == Kind::List; }
  bool isTuple() const noexcept { return kind() == Kind::Tuple; }
  bool isDict() const noexcept { return kind() == Kind::Dict; }
  bool isDate() const noexcept { return kind() == Kind::Date; }
  bool isRecord() const noexcept { return kind() == Kind::Record; }
  bool isObject() const noexcept { return kind() == Kind::Object; }

  // The real number held, or null for any other kind (no conversion).
  const double* realIf() const noexcept { return std::get_if<double>(&v_); }

  // Typed reads; each throws TypeError when the value is of another kind.
  bool asBool() const;
  std::int64_t asInt() const;  // bool and integer
  double asReal() const;       // bool, integer and real
  const std::string& text() const;
  const std::string& bytesData() const;
  List& list() const;
  const ListPtr& listPtr() const;
  const List& tuple() const;
  // Elements of a list or a tuple.
  const List& items() const;
  Dict& dict() const;
  const DictPtr& dictPtr() const;
  const Date& date() const;
  RecordBase* record() const;
  template <class T>
  T* recordAs() const {
    return isRecord() ? dynamic_cast<T*>(std::get<RecordBase*>(v_)) : nullptr;
  }
  HostObject& object() const;
  const ObjectPtr& objectPtr() const;

  // The original's truth test: null, false, zero and empty containers and texts are false.
  bool truthy() const;
  // The original's type name, used in diagnostics ("NoneType", "float", "unicode", ...).
  std::string typeName() const;
  std::size_t hash() const;  // throws TypeError for lists and dictionaries

  // Value equality as the original has it: numbers by value across bool, integer and real; a text
  // equals a byte text only when the bytes are ASCII and the same; lists, tuples and dictionaries
  // element by element; records and host objects by identity; null only null.
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct Long {
    std::int64_t value;
  };
  // The alternatives follow Kind's order; the long comes last and reports itself as Kind::Int.
  static constexpr std::size_t kLongIndex = 12;
  std::int64_t intValue() const noexcept { return isLong() ? std::get<Long>(v_).value : std::get<std::int64_t>(v_); }

  std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, ListPtr, TuplePtr, DictPtr, Date,
               RecordBase*, ObjectPtr, Long>
      v_;
};

// Ordering of the kinds that have one (numbers, texts, byte texts, dates, lists and tuples);
// throws TypeError for any other pair.
std::partial_ordering compare(const Value& a, const Value& b);

struct ValueHash {
  std::size_t operator()(const Value& v) const { return v.hash(); }
};

// An ordered dictionary with value keys (insertion order is kept, as the host's dictionaries keep it).
class Dict {
 public:
  using Item = std::pair<Value, Value>;

  Dict() = default;
  Dict(std::initializer_list<Item> items);

  std::size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  bool contains(const Value& key) const { return find(key) != nullptr; }
  Value* find(const Value& key);
  const Value* find(const Value& key) const;
  const Value& at(const Value& key) const;  // throws KeyError
  Value& operator[](const Value& key);      // inserts null when missing
  void set(Value key, Value value);
  bool erase(const Value& key);
  void clear();
  // Room for n items in all, so that a reader who knows the count grows the items once.
  void reserveItems(std::size_t n) { items_.reserve(n); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  const std::vector<Item>& items() const noexcept { return items_; }

  friend bool operator==(const Dict& a, const Dict& b);

 private:
  std::ptrdiff_t indexOf(const Value& key) const;
  void reindex();

  std::vector<Item> items_;
  // Built only once the dictionary grows past a few entries; small ones are scanned.
  std::unordered_map<Value, std::size_t, ValueHash> index_;
};

// A name of the host's classes and their attributes, held once by the whole program: every host
// object naming that class or holding an attribute of that name points to the same text. A large
// building's host data repeats a few hundred names over millions of objects, which then hold a
// pointer each instead of a copy. The shared texts are never freed, so their number is bounded
// (kMaxShared names, kMaxSharedBytes of text, none longer than kMaxSharedLength): past that, as a
// file of made-up names would take it, a name is its own object's copy. Two names are the same
// exactly when their texts are.
class InternedName {
 public:
  static constexpr std::size_t kMaxShared = std::size_t{1} << 16;
  static constexpr std::size_t kMaxSharedBytes = std::size_t{1} << 21;
  static constexpr std::size_t kMaxSharedLength = 256;

  explicit InternedName(std::string_view text);
  InternedName(const InternedName& other) : text_(other.text_->own ? new Text{other.text_->text, true} : other.text_) {}
  InternedName(InternedName&& other) noexcept : text_(std::exchange(other.text_, empty())) {}
  InternedName& operator=(InternedName other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~InternedName() {
    if (text_->own) delete text_;
  }

  const std::string& str() const noexcept { return text_->text; }
  operator const std::string&() const noexcept { return text_->text; }
  operator std::string_view() const noexcept { return text_->text; }
  // Whether the text is the shared one (what the bounds leave to each object is not).
  bool shared() const noexcept { return !text_->own; }

  friend bool operator==(const InternedName& a, const InternedName& b) noexcept {
    return a.text_ == b.text_ || ((a.text_->own || b.text_->own) && a.text_->text == b.text_->text);
  }
  friend bool operator==(const InternedName& a, std::string_view b) noexcept { return a.text_->text == b; }
  friend std::ostream& operator<<(std::ostream& os, const InternedName& n);

 private:
  // A shared text, or one name's own copy (`own`), which goes with it.
  struct Text {
    std::string text;
    bool own;
  };
  static const Text* empty() noexcept;
  const Text* text_;
};
// One pointer: an attribute costs its name no more.
static_assert(sizeof(InternedName) == sizeof(void*));

// A host object: an object of the host program with named attributes (the stand-in layer builds
// them). Records may hold them; deep copies copy their attributes.
class HostObject {
 public:
  using Attribute = std::pair<InternedName, Value>;

  explicit HostObject(std::string_view className) : className_(className) {}
  virtual ~HostObject() = default;

  const std::string& className() const noexcept { return className_.str(); }
  bool has(std::string_view name) const;
  const Value& get(std::string_view name) const;  // throws AttributeError
  void set(std::string_view name, Value value);
  void set(const InternedName& name, Value value);
  const std::vector<Attribute>& attributes() const noexcept { return attrs_; }
  std::vector<Attribute>& attributes() noexcept { return attrs_; }

  // A shallow copy of the same dynamic type; deepCopy then copies the attributes. Subclasses with
  // state of their own override it.
  virtual ObjectPtr clone() const { return std::make_shared<HostObject>(*this); }

  HostObject(const HostObject&) = default;
  HostObject& operator=(const HostObject&) = default;

 private:
  // The attribute's place, or the number of attributes when it has none.
  std::size_t indexOf(std::string_view name) const noexcept;

  InternedName className_;
  std::vector<Attribute> attrs_;
};

// A deep copy: new lists, tuples, dictionaries and host objects all the way down (aliasing and
// cycles kept); records are shared, never copied: they have an identity and a registry.
Value deepCopy(const Value& v);

inline constexpr std::size_t kMaxTextForm = std::size_t{1} << 20;
// The original's str(): a text as itself, a real with 12 significant digits, None, True, a list as
// its repr. Used wherever a value is placed in a message. A container met again inside itself
// reads "[...]" ("{...}" for a dictionary), and the text form of a container longer than
// kMaxTextForm bytes is cut there and ends in "..." (toRepr's too): shared containers are printed
// in full at each place, so a small value could otherwise ask for an exponentially long text.
std::string toText(const Value& v);
// toText for values from the host: its byte texts are cp1252 and come out decoded as UTF-8.
std::string hostText(const Value& v);
// Whether the host holds `a` and `b` as the same value: each one, stored or read in the other's
// place, gives the host the same. A byte text of its code page is the text it decodes to (the
// host compares an 8-bit and a wide text by their characters); lists, and tuples, item by item,
// but a list is never a tuple (the host tells them apart, and its file writes them apart); host
// objects of one class by their attributes, by name and in any order (the host's file keeps an
// object by what it holds: a deep copy is the same object to it); dictionaries by key; numbers by
// value, exactly (an integer is the real of its value, true is 1), and never as the text of a
// number ("54.00" is no 54.0: the host tests texts as texts); a text only as the same characters;
// records by identity; null only null. A container met inside itself, deeper than any host array,
// is taken as another value.
bool mismoValorHost(const Value& a, const Value& b);
// The original's repr().
std::string toRepr(const Value& v);
// Writes the repr (test failures and logs print values this way).
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace core
