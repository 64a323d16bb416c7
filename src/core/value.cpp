// The dynamic value type: equality, ordering, hashing, truth, copies and text forms.
#include "core/value.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <ostream>
#include <set>
#include <unordered_set>
#include <utility>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace core {
namespace {

std::string kindName(Value::Kind k) {
  switch (k) {
    case Value::Kind::Null:
      return "NoneType";
    case Value::Kind::Bool:
      return "bool";
    case Value::Kind::Int:
      return "int";
    case Value::Kind::Real:
      return "float";
    case Value::Kind::Text:
      return "unicode";
    case Value::Kind::Bytes:
      return "str";
    case Value::Kind::List:
      return "list";
    case Value::Kind::Tuple:
      return "tuple";
    case Value::Kind::Dict:
      return "dict";
    case Value::Kind::Date:
      return "datetime.date";
    case Value::Kind::Record:
      return "record";
    case Value::Kind::Object:
      return "object";
  }
  return "?";
}

[[noreturn]] void wrongKind(const Value& v, const char* wanted) {
  throw TypeError(std::string("expected ") + wanted + ", got " + v.typeName());
}

bool isAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Counts the containers that the walks of this file have entered on this thread (walks call each
// other: equality hashes dictionary keys, ordering compares for equality), so that one bound
// covers them all.
thread_local std::size_t walkDepth = 0;

class Nested {
 public:
  Nested() {
    if (walkDepth >= kMaxNesting)
      throw ValueError("the value nests containers more than " + std::to_string(kMaxNesting) +
                       " deep, or contains itself");
    ++walkDepth;
  }
  ~Nested() { --walkDepth; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
};

// Numbers compare exactly, as the original compares an integer with a real.
std::partial_ordering compareNumbers(const Value& a, const Value& b) {
  if (a.isReal() || b.isReal()) {
    long double x = a.isReal() ? a.asReal() : static_cast<long double>(a.asInt());
    long double y = b.isReal() ? b.asReal() : static_cast<long double>(b.asInt());
    return x <=> y;
  }
  return a.asInt() <=> b.asInt();
}

// Pairs of containers found equal during the comparison under way. A value read from a project
// may share one container at many places (each level holding the previous one twice); without
// this, a comparison walks a shared container again at every place it appears, which takes time
// exponential in the depth. Only pairs found equal are kept: a pair still being compared is walked
// again, so that two containers holding themselves still reach the depth bound.
class EqualPairs {
 public:
  // Opens the record of one comparison, or joins the one of the comparison it is nested in.
  EqualPairs() : outer_(current) {
    if (!outer_) current = this;
  }
  ~EqualPairs() {
    if (!outer_) current = nullptr;
  }
  EqualPairs(const EqualPairs&) = delete;
  EqualPairs& operator=(const EqualPairs&) = delete;

  // Compares two containers (a and b their identities) with `walk`, once per comparison.
  template <class F>
  bool compare(const void* a, const void* b, F&& walk) {
    EqualPairs& top = outer_ ? *outer_ : *this;
    const std::pair<const void*, const void*> key{a, b};
    if (top.equal_.count(key)) return true;
    if (!walk()) return false;
    top.equal_.insert(key);
    return true;
  }

 private:
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& p) const noexcept {
      const std::size_t h = std::hash<const void*>{}(p.first);
      return h ^ (std::hash<const void*>{}(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
  };
  static thread_local EqualPairs* current;
  EqualPairs* outer_;
  std::unordered_set<std::pair<const void*, const void*>, PairHash> equal_;
};

thread_local EqualPairs* EqualPairs::current = nullptr;

// Hashes of the tuples met during the hash under way, by identity: a tuple shared at many places
// (each level holding the previous one twice) is hashed once instead of once per place. Tuples
// never change, so a hash found once holds for the whole walk.
class TupleHashes {
 public:
  TupleHashes() : outer_(current) {
    if (!outer_) current = this;
  }
  ~TupleHashes() {
    if (!outer_) current = nullptr;
  }
  TupleHashes(const TupleHashes&) = delete;
  TupleHashes& operator=(const TupleHashes&) = delete;

  template <class F>
  std::size_t hash(const void* tuple, F&& walk) {
    TupleHashes& top = outer_ ? *outer_ : *this;
    if (auto it = top.known_.find(tuple); it != top.known_.end()) return it->second;
    const std::size_t h = walk();
    top.known_.emplace(tuple, h);
    return h;
  }

 private:
  static thread_local TupleHashes* current;
  TupleHashes* outer_;
  std::unordered_map<const void*, std::size_t> known_;
};

thread_local TupleHashes* TupleHashes::current = nullptr;

bool sameItems(const List& a, const List& b) {
  if (a.size() != b.size()) return false;
  Nested nested;
  EqualPairs pairs;
  return pairs.compare(&a, &b, [&] {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  });
}

std::partial_ordering compareSequences(const List& a, const List& b) {
  Nested nested;
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    return compare(a[i], b[i]);
  }
  return a.size() <=> b.size();
}

void hashCombine(std::size_t& seed, std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

using Memo = std::unordered_map<const void*, Value>;

// The memo's key for the container `p` holds: only one that more than one place holds can be met
// again, so only such a one is remembered; null for any other.
template <class P>
const void* memoKey(const P& p) {
  return p.use_count() > 1 ? p.get() : nullptr;
}

// The copy already made of the container under `key`, or null.
const Value* remembered(const Memo& memo, const void* key) {
  if (!key) return nullptr;
  const auto it = memo.find(key);
  return it == memo.end() ? nullptr : &it->second;
}

void remember(Memo& memo, const void* key, const Value& copy) {
  if (key) memo.emplace(key, copy);
}

Value deepCopyImpl(const Value& v, Memo& memo) {
  if (!v.isList() && !v.isTuple() && !v.isDict() && !v.isObject()) return v;
  Nested nested;
  switch (v.kind()) {
    case Value::Kind::List: {
      const void* key = memoKey(v.listPtr());
      if (const Value* made = remembered(memo, key)) return *made;
      auto copy = std::make_shared<List>();
      Value result(copy);
      remember(memo, key, result);
      copy->reserve(v.list().size());
      for (const Value& e : v.list()) copy->push_back(deepCopyImpl(e, memo));
      return result;
    }
    case Value::Kind::Tuple: {
      // A tuple shared at several places is copied once, and its copy shared as it was.
      const void* key = &v.tuple();
      if (auto it = memo.find(key); it != memo.end()) return it->second;
      List items;
      items.reserve(v.tuple().size());
      for (const Value& e : v.tuple()) items.push_back(deepCopyImpl(e, memo));
      Value result = Value::makeTuple(std::move(items));
      memo.emplace(key, result);
      return result;
    }
    case Value::Kind::Dict: {
      const void* key = memoKey(v.dictPtr());
      if (const Value* made = remembered(memo, key)) return *made;
      auto copy = std::make_shared<Dict>();
      Value result(copy);
      remember(memo, key, result);
      for (const auto& [k, e] : v.dict()) copy->set(deepCopyImpl(k, memo), deepCopyImpl(e, memo));
      return result;
    }
    case Value::Kind::Object: {
      const void* key = memoKey(v.objectPtr());
      if (const Value* made = remembered(memo, key)) return *made;
      ObjectPtr copy = v.object().clone();
      Value result(copy);
      remember(memo, key, result);
      for (auto& [name, attr] : copy->attributes()) attr = deepCopyImpl(attr, memo);
      return result;
    }
    default:
      return v;  // scalars are values; records keep their identity
  }
}

std::string escapeRepr(const std::string& s, bool unicode) {
  std::string out = unicode ? "u'" : "'";
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    char buf[16];
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else if (!unicode || c < 0x80) {
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      // Decode one UTF-8 sequence and write it the way the original writes a code point.
      std::uint32_t cp = 0;
      int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
      cp = c & (0x3f >> extra);
      for (int k = 0; k < extra && i + 1 < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[++i]) & 0x3f);
      if (cp <= 0xff)
        std::snprintf(buf, sizeof buf, "\\x%02x", cp);
      else if (cp <= 0xffff)
        std::snprintf(buf, sizeof buf, "\\u%04x", cp);
      else
        std::snprintf(buf, sizeof buf, "\\U%08x", cp);
      out += buf;
    }
  }
  out += '\'';
  return out;
}

}  // namespace

std::string RecordBase::repr() const {
  return "<" + std::string(moduleName()) + "." + std::string(className()) + " object>";
}

Value Value::makeLong(std::int64_t i) noexcept {
  Value v;
  v.v_ = Long{i};
  return v;
}

Value Value::makeList(std::initializer_list<Value> items) { return Value(std::make_shared<List>(items)); }
Value Value::makeList(List items) { return Value(std::make_shared<List>(std::move(items))); }
Value Value::makeTuple(std::initializer_list<Value> items) {
  return Value(TuplePtr(std::make_shared<const List>(items)));
}
Value Value::makeTuple(List items) { return Value(TuplePtr(std::make_shared<const List>(std::move(items)))); }
Value Value::makeDict(std::initializer_list<std::pair<Value, Value>> items) {
  return Value(std::make_shared<Dict>(items));
}

bool Value::asBool() const {
  if (!isBool()) wrongKind(*this, "bool");
  return std::get<bool>(v_);
}

std::int64_t Value::asInt() const {
  if (isBool()) return std::get<bool>(v_) ? 1 : 0;
  if (!isInt()) wrongKind(*this, "int");
  return intValue();
}

double Value::asReal() const {
  if (isReal()) return std::get<double>(v_);
  if (isInt()) return static_cast<double>(intValue());
  if (isBool()) return std::get<bool>(v_) ? 1.0 : 0.0;
  wrongKind(*this, "float");
}

const std::string& Value::text() const {
  if (!isText()) wrongKind(*this, "unicode");
  return std::get<std::string>(v_);
}

const std::string& Value::bytesData() const {
  if (!isBytes()) wrongKind(*this, "str");
  return std::get<Bytes>(v_).data;
}

List& Value::list() const {
  if (!isList()) wrongKind(*this, "list");
  return *std::get<ListPtr>(v_);
}

const ListPtr& Value::listPtr() const {
  if (!isList()) wrongKind(*this, "list");
  return std::get<ListPtr>(v_);
}

const List& Value::tuple() const {
  if (!isTuple()) wrongKind(*this, "tuple");
  return *std::get<TuplePtr>(v_);
}

const List& Value::items() const {
  if (isList()) return *std::get<ListPtr>(v_);
  if (isTuple()) return *std::get<TuplePtr>(v_);
  wrongKind(*this, "list or tuple");
}

Dict& Value::dict() const {
  if (!isDict()) wrongKind(*this, "dict");
  return *std::get<DictPtr>(v_);
}

const DictPtr& Value::dictPtr() const {
  if (!isDict()) wrongKind(*this, "dict");
  return std::get<DictPtr>(v_);
}

const Date& Value::date() const {
  if (!isDate()) wrongKind(*this, "datetime.date");
  return std::get<Date>(v_);
}

RecordBase* Value::record() const {
  if (!isRecord()) wrongKind(*this, "record");
  return std::get<RecordBase*>(v_);
}

HostObject& Value::object() const {
  if (!isObject()) wrongKind(*this, "object");
  return *std::get<ObjectPtr>(v_);
}

const ObjectPtr& Value::objectPtr() const {
  if (!isObject()) wrongKind(*this, "object");
  return std::get<ObjectPtr>(v_);
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Null:
      return false;
    case Kind::Bool:
      return std::get<bool>(v_);
    case Kind::Int:
      return intValue() != 0;
    case Kind::Real:
      return std::get<double>(v_) != 0.0;
    case Kind::Text:
      return !std::get<std::string>(v_).empty();
    case Kind::Bytes:
      return !std::get<Bytes>(v_).data.empty();
    case Kind::List:
      return !list().empty();
    case Kind::Tuple:
      return !tuple().empty();
    case Kind::Dict:
      return !dict().empty();
    default:
      return true;
  }
}

std::string Value::typeName() const {
  if (isRecord()) return std::string(record()->className());
  if (isObject()) return object().className();
  return kindName(kind());
}

std::size_t Value::hash() const {
  switch (kind()) {
    case Kind::Null:
      return 0x5bd1e995;
    case Kind::Bool:
    case Kind::Int:
      return std::hash<std::int64_t>{}(asInt());
    case Kind::Real: {
      // Whole reals hash as the integer they equal, so 1 and 1.0 are one key.
      double d = std::get<double>(v_);
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
        return std::hash<std::int64_t>{}(static_cast<std::int64_t>(d));
      return std::hash<double>{}(d);
    }
    case Kind::Text:
      return std::hash<std::string>{}(std::get<std::string>(v_));
    case Kind::Bytes:
      return std::hash<std::string>{}(std::get<Bytes>(v_).data);
    case Kind::Tuple: {
      Nested nested;
      TupleHashes known;
      return known.hash(&tuple(), [&] {
        std::size_t seed = 0x345678;
        for (const Value& e : tuple()) hashCombine(seed, e.hash());
        return seed;
      });
    }
    case Kind::Date: {
      const Date& d = date();
      return std::hash<int>{}(d.year * 10000 + d.month * 100 + d.day);
    }
    case Kind::Record:
      return std::hash<const void*>{}(std::get<RecordBase*>(v_));
    case Kind::Object:
      return std::hash<const void*>{}(std::get<ObjectPtr>(v_).get());
    case Kind::List:
    case Kind::Dict:
      throw TypeError("a " + typeName() + " cannot be a dictionary key");
  }
  return 0;
}

bool operator==(const Value& a, const Value& b) {
  using K = Value::Kind;
  if (a.isNumber() && b.isNumber()) return compareNumbers(a, b) == std::partial_ordering::equivalent;
  K ka = a.kind(), kb = b.kind();
  if (ka == K::Text && kb == K::Bytes) return isAscii(b.bytesData()) && a.text() == b.bytesData();
  if (ka == K::Bytes && kb == K::Text) return b == a;
  if (ka != kb) return false;
  switch (ka) {
    case K::Null:
      return true;
    case K::Text:
      return a.text() == b.text();
    case K::Bytes:
      return a.bytesData() == b.bytesData();
    case K::List:
      return a.listPtr() == b.listPtr() || sameItems(a.list(), b.list());
    case K::Tuple:
      return &a.tuple() == &b.tuple() || sameItems(a.tuple(), b.tuple());
    case K::Dict:
      return a.dictPtr() == b.dictPtr() || a.dict() == b.dict();
    case K::Date:
      return a.date() == b.date();
    case K::Record:
      return a.record() == b.record();
    case K::Object:
      return a.objectPtr() == b.objectPtr();
    default:
      return false;
  }
}

std::partial_ordering compare(const Value& a, const Value& b) {
  using K = Value::Kind;
  if (a.isNumber() && b.isNumber()) return compareNumbers(a, b);
  if (a.kind() == b.kind()) {
    switch (a.kind()) {
      // UTF-8 byte order is code-point order.
      case K::Text:
        return a.text() <=> b.text();
      case K::Bytes:
        return a.bytesData() <=> b.bytesData();
      case K::Date:
        return a.date() <=> b.date();
      case K::List:
      case K::Tuple:
        return compareSequences(a.items(), b.items());
      default:
        break;
    }
  }
  throw TypeError("cannot order " + a.typeName() + " and " + b.typeName());
}

Dict::Dict(std::initializer_list<Item> items) {
  for (const auto& [k, v] : items) set(k, v);
}

std::ptrdiff_t Dict::indexOf(const Value& key) const {
  if (!index_.empty()) {
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].first == key) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void Dict::reindex() {
  index_.clear();
  if (items_.size() <= 8) return;
  for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
}

Value* Dict::find(const Value& key) {
  // Unhashable keys fail as in the original, even on a small dictionary that is only scanned. Only
  // containers can fail to hash; the index hashes every key itself.
  if (index_.empty() && (key.isList() || key.isDict() || key.isTuple())) key.hash();
  auto i = indexOf(key);
  return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)].second;
}

const Value* Dict::find(const Value& key) const { return const_cast<Dict*>(this)->find(key); }

const Value& Dict::at(const Value& key) const {
  const Value* v = find(key);
  if (!v) throw KeyError("the dictionary has no key " + (key.isText() ? "'" + key.text() + "'" : toRepr(key)));
  return *v;
}

Value& Dict::operator[](const Value& key) {
  if (Value* v = find(key)) return *v;
  set(key, Value());
  return items_.back().second;
}

void Dict::set(Value key, Value value) {
  if (Value* v = find(key)) {
    *v = std::move(value);
    return;
  }
  items_.emplace_back(std::move(key), std::move(value));
  if (!index_.empty())
    index_.emplace(items_.back().first, items_.size() - 1);
  else if (items_.size() > 8)
    reindex();
}

bool Dict::erase(const Value& key) {
  auto i = indexOf(key);
  if (i < 0) return false;
  items_.erase(items_.begin() + i);
  reindex();
  return true;
}

void Dict::clear() {
  items_.clear();
  index_.clear();
}

bool operator==(const Dict& a, const Dict& b) {
  if (a.size() != b.size()) return false;
  Nested nested;
  EqualPairs pairs;
  return pairs.compare(&a, &b, [&] {
    for (const auto& [k, v] : a.items_) {
      const Value* other = b.find(k);
      if (!other || !(*other == v)) return false;
    }
    return true;
  });
}

InternedName::InternedName(std::string_view text) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const Text& t) const noexcept { return (*this)(t.text); }
  };
  struct Igual {
    using is_transparent = void;
    bool operator()(const Text& a, const Text& b) const noexcept { return a.text == b.text; }
    bool operator()(std::string_view a, const Text& b) const noexcept { return a == b.text; }
    bool operator()(const Text& a, std::string_view b) const noexcept { return a.text == b; }
  };
  // Never destroyed, so that no object outlives the texts it points to, even at exit. Node-based:
  // a text stays where it is as the set grows.
  static auto* const nombres = new std::unordered_set<Text, Hash, Igual>();
  static std::size_t bytes = 0;
  static std::mutex cerrojo;
  if (text.size() <= kMaxSharedLength) {
    const std::lock_guard<std::mutex> guarda(cerrojo);
    auto it = nombres->find(text);
    if (it == nombres->end() && nombres->size() < kMaxShared && bytes + text.size() <= kMaxSharedBytes) {
      it = nombres->insert(Text{std::string(text), false}).first;
      bytes += text.size();
    }
    if (it != nombres->end()) {
      text_ = &*it;
      return;
    }
  }
  text_ = new Text{std::string(text), true};
}

const InternedName::Text* InternedName::empty() noexcept {
  static const Text vacio{std::string(), false};
  return &vacio;
}

std::ostream& operator<<(std::ostream& os, const InternedName& n) { return os << n.str(); }

std::size_t HostObject::indexOf(std::string_view name) const noexcept {
  std::size_t i = 0;
  while (i < attrs_.size() && !(attrs_[i].first == name)) ++i;
  return i;
}

bool HostObject::has(std::string_view name) const { return indexOf(name) < attrs_.size(); }

const Value& HostObject::get(std::string_view name) const {
  if (const std::size_t i = indexOf(name); i < attrs_.size()) return attrs_[i].second;
  throw AttributeError("host object of class " + className_.str() + " has no member '" + std::string(name) + "'");
}

void HostObject::set(std::string_view name, Value value) {
  if (const std::size_t i = indexOf(name); i < attrs_.size())
    attrs_[i].second = std::move(value);
  else
    attrs_.emplace_back(InternedName(name), std::move(value));
}

void HostObject::set(const InternedName& name, Value value) {
  if (const std::size_t i = indexOf(name); i < attrs_.size())
    attrs_[i].second = std::move(value);
  else
    attrs_.emplace_back(name, std::move(value));
}

Value deepCopy(const Value& v) {
  Memo memo;
  return deepCopyImpl(v, memo);
}

namespace {

// Writes text forms into one buffer, so that the budget of kMaxTextForm bytes stops the walk as
// soon as it is spent, however much a shared container would be repeated.
class Printer {
 public:
  std::string run(const Value& v, bool str) {
    // Only containers repeat what they share; a text alone is its whole self.
    limited_ = v.isList() || v.isTuple() || v.isDict();
    write(v, str);
    return std::move(out_);
  }

 private:
  bool full() {
    if (!limited_ || out_.size() <= kMaxTextForm) return false;
    if (!cut_) {
      out_.resize(kMaxTextForm);
      out_ += "...";
      cut_ = true;
    }
    return true;
  }

  void add(std::string_view s) {
    if (cut_) return;
    out_ += s;
    full();
  }

  void write(const Value& v, bool str) {
    if (cut_) return;
    switch (v.kind()) {
      case Value::Kind::Text:
        return add(str ? v.text() : escapeRepr(v.text(), true));
      case Value::Kind::Bytes:
        return add(str ? v.bytesData() : escapeRepr(v.bytesData(), false));
      case Value::Kind::Real:
        return add(str ? num::pyStr(v.asReal()) : num::pyRepr(v.asReal()));
      case Value::Kind::Null:
        return add("None");
      case Value::Kind::Bool:
        return add(v.asBool() ? "True" : "False");
      case Value::Kind::Int:
        return add(std::to_string(v.asInt()));
      case Value::Kind::List:
      case Value::Kind::Tuple:
        return writeSequence(v);
      case Value::Kind::Dict:
        return writeDict(v);
      case Value::Kind::Date: {
        const Date& d = v.date();
        char buf[64];
        // The original's str(date) is ISO.
        if (str)
          std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
        else
          std::snprintf(buf, sizeof buf, "datetime.date(%d, %d, %d)", d.year, d.month, d.day);
        return add(buf);
      }
      case Value::Kind::Record:
        return add(v.record()->repr());
      case Value::Kind::Object:
        return add("<" + v.object().className() + " object>");
    }
  }

  // A container met again inside itself is written as the original writes it: "[...]".
  bool enter(const void* id, std::string_view again) {
    if (std::find(path_.begin(), path_.end(), id) == path_.end()) {
      path_.push_back(id);
      return true;
    }
    add(again);
    return false;
  }

  void writeSequence(const Value& v) {
    const bool list = v.isList();
    if (list && !enter(v.listPtr().get(), "[...]")) return;
    Nested nested;
    const List& items = v.items();
    add(list ? "[" : "(");
    for (std::size_t i = 0; i < items.size() && !cut_; ++i) {
      if (i) add(", ");
      write(items[i], false);
    }
    if (!list && items.size() == 1) add(",");
    add(list ? "]" : ")");
    if (list) path_.pop_back();
  }

  void writeDict(const Value& v) {
    if (!enter(v.dictPtr().get(), "{...}")) return;
    Nested nested;
    add("{");
    bool first = true;
    for (const auto& [k, e] : v.dict()) {
      if (cut_) break;
      if (!first) add(", ");
      first = false;
      write(k, false);
      add(": ");
      write(e, false);
    }
    add("}");
    path_.pop_back();
  }

  std::string out_;
  bool limited_ = false;
  bool cut_ = false;
  std::vector<const void*> path_;
};

}  // namespace

std::string toText(const Value& v) { return Printer().run(v, true); }

std::string hostText(const Value& v) { return v.isBytes() ? decodeCp1252(v.bytesData()) : toText(v); }

namespace {

// The walk of mismoValorHost: the pairs of containers on its way down (one met again is a container
// inside itself) and those already found the same (a host array shares its rows, and a row met again
// is not walked again: shared containers would otherwise be walked once per path to them).
class ComparacionHost {
 public:
  bool mismo(const Value& a, const Value& b) {
    const bool textoA = a.isText() || a.isBytes();
    const bool textoB = b.isText() || b.isBytes();
    if (textoA || textoB) {
      if (!textoA || !textoB) return false;
      if (a.kind() == b.kind()) return a == b;
      return hostText(a) == hostText(b);
    }
    const bool secuenciaA = a.isList() || a.isTuple();
    const bool secuenciaB = b.isList() || b.isTuple();
    if (secuenciaA || secuenciaB) {
      if (a.kind() != b.kind()) return false;
      const List& x = a.items();
      const List& y = b.items();
      if (x.size() != y.size()) return false;
      return dentro(&x, &y, [&] {
        for (std::size_t i = 0; i < x.size(); ++i)
          if (!mismo(x[i], y[i])) return false;
        return true;
      });
    }
    if (a.isObject() || b.isObject()) {
      if (!a.isObject() || !b.isObject()) return false;
      const HostObject& x = a.object();
      const HostObject& y = b.object();
      if (x.className() != y.className() || x.attributes().size() != y.attributes().size()) return false;
      return dentro(&x, &y, [&] {
        for (const auto& [nombre, valor] : x.attributes())
          if (!y.has(nombre.str()) || !mismo(valor, y.get(nombre.str()))) return false;
        return true;
      });
    }
    if (a.isDict() || b.isDict()) {
      if (!a.isDict() || !b.isDict()) return false;
      const Dict& x = a.dict();
      const Dict& y = b.dict();
      if (x.size() != y.size()) return false;
      return dentro(&x, &y, [&] {
        for (const auto& [clave, valor] : x.items()) {
          const Value* otro = y.find(clave);
          if (!otro || !mismo(valor, *otro)) return false;
        }
        return true;
      });
    }
    return a == b;
  }

 private:
  using Par = std::pair<const void*, const void*>;

  template <class F>
  bool dentro(const void* x, const void* y, F&& comparar) {
    if (x == y) return true;
    const Par par{x, y};
    if (iguales_.contains(par)) return true;
    // Deeper than any host array, or a container met again inside itself: no answer, not the same.
    constexpr std::size_t kProfundidadMaxima = 256;
    if (camino_.size() >= kProfundidadMaxima || camino_.contains(par)) return false;
    camino_.insert(par);
    const bool igual = comparar();
    camino_.erase(par);
    if (igual) iguales_.insert(par);
    return igual;
  }

  std::set<Par> camino_;
  std::set<Par> iguales_;
};

}  // namespace

bool mismoValorHost(const Value& a, const Value& b) { return ComparacionHost().mismo(a, b); }

std::string toRepr(const Value& v) { return Printer().run(v, false); }

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << toRepr(v); }

}  // namespace core
