// Reader and writer of the host interpreter's text serialisation format (protocol 0).
#include "core/pickle.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace core::pickle {

PickledObject::PickledObject(std::string_view module, std::string_view name, Form form)
    : HostObject(std::string(module) + "." + std::string(name)), module_(module), name_(name), form_(form) {}

namespace {

// A GET of a string copies it (values hold their text), so a small record could otherwise ask
// for gigabytes by naming one long string many times.
constexpr std::size_t kMaxCopiedBytes = std::size_t{64} << 20;

constexpr std::string_view kReconstructorModule = "copy_reg";
constexpr std::string_view kReconstructorName = "_reconstructor";
constexpr std::string_view kObjectModule = "__builtin__";
constexpr std::string_view kObjectName = "object";

// A class named by GLOBAL. It lives on the reader's stack only while a REDUCE is assembled and
// never reaches a value handed out.
class ClassRef final : public HostObject {
 public:
  enum class Role { Reconstructor, ObjectBase, Allowed };
  ClassRef(std::string module, std::string name, Role role)
      : HostObject(module + "." + name), module_(std::move(module)), name_(std::move(name)), role_(role) {}
  const std::string& module() const noexcept { return module_; }
  const std::string& name() const noexcept { return name_; }
  Role role() const noexcept { return role_; }

 private:
  std::string module_;
  std::string name_;
  Role role_;
};

const ClassRef* asClassRef(const Value& v) { return v.isObject() ? dynamic_cast<ClassRef*>(&v.object()) : nullptr; }

// Bytes from the data shown in a message: printable ASCII as is, the rest escaped, long texts cut.
std::string quoteForMessage(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  constexpr std::size_t kMaxShown = 60;
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < kMaxShown; ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  if (bytes.size() > kMaxShown) out += "...";
  return out;
}

std::string opcodeName(char op) {
  switch (op) {
    case '(':
      return "MARK";
    case '.':
      return "STOP";
    case '0':
      return "POP";
    case '2':
      return "DUP";
    case 'F':
      return "FLOAT";
    case 'I':
      return "INT";
    case 'L':
      return "LONG";
    case 'N':
      return "NONE";
    case 'R':
      return "REDUCE";
    case 'S':
      return "STRING";
    case 'V':
      return "UNICODE";
    case 'a':
      return "APPEND";
    case 'b':
      return "BUILD";
    case 'c':
      return "GLOBAL";
    case 'd':
      return "DICT";
    case 'g':
      return "GET";
    case 'i':
      return "INST";
    case 'l':
      return "LIST";
    case 'p':
      return "PUT";
    case 's':
      return "SETITEM";
    case 't':
      return "TUPLE";
    default:
      return "'" + quoteForMessage(std::string_view(&op, 1)) + "'";
  }
}

// The containers directly inside a value, with the identity that sharing goes by.
const void* containerId(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::List:
      return v.listPtr().get();
    case Value::Kind::Tuple:
      return &v.tuple();
    case Value::Kind::Dict:
      return v.dictPtr().get();
    case Value::Kind::Object:
      return v.objectPtr().get();
    default:
      return nullptr;
  }
}

template <class F>
void forEachChild(const Value& v, F&& f) {
  switch (v.kind()) {
    case Value::Kind::List:
    case Value::Kind::Tuple:
      for (const Value& e : v.items()) f(e);
      break;
    case Value::Kind::Dict:
      for (const auto& [k, e] : v.dict()) {
        f(k);
        f(e);
      }
      break;
    case Value::Kind::Object:
      for (const auto& [name, e] : v.object().attributes()) f(e);
      break;
    default:
      break;
  }
}

// Empties every container reachable from `roots` except those in `keep`, so that dropping them
// afterwards never recurses (a crafted record may nest far deeper than the call stack allows) and
// cycles among them are broken. Only containers made by the reader may be passed: tuples are
// emptied in place, which is sound because the reader creates them non-const.
void dismantle(const std::vector<const Value*>& roots, const std::unordered_set<const void*>& keep) {
  std::vector<Value> holders;
  std::unordered_set<const void*> seen;
  std::vector<const Value*> work(roots.begin(), roots.end());
  while (!work.empty()) {
    const Value* v = work.back();
    work.pop_back();
    const void* id = containerId(*v);
    if (!id || keep.count(id) || !seen.insert(id).second) continue;
    holders.push_back(*v);
    forEachChild(*v, [&](const Value& c) { work.push_back(&c); });
  }
  for (Value& h : holders) {
    switch (h.kind()) {
      case Value::Kind::List:
        h.list().clear();
        break;
      case Value::Kind::Tuple:
        const_cast<List&>(h.tuple()).clear();
        break;
      case Value::Kind::Dict:
        h.dict().clear();
        break;
      case Value::Kind::Object:
        h.object().attributes().clear();
        break;
      default:
        break;
    }
  }
}

// The containers reachable from `root`; throws when a path through them is longer than
// kMaxNesting, and when a value contains itself: the host never writes such data, walks over
// values would go round it, and shared ownership would never free it.
std::unordered_set<const void*> checkNesting(const Value& root, std::size_t where) {
  std::unordered_set<const void*> done;
  const void* rootId = containerId(root);
  if (!rootId) return done;
  struct Frame {
    const void* id;
    std::vector<const Value*> kids;
    std::size_t next = 0;
    std::size_t height = 1;
  };
  std::unordered_map<const void*, std::size_t> heights;
  std::unordered_set<const void*> onPath;
  std::vector<Frame> frames;
  auto tooDeep = [&] {
    throw ReadError(ReadFault::TooDeep,
                    "the pickle record nests containers more than " + std::to_string(kMaxNesting) + " deep", where);
  };
  auto enter = [&](const Value& v, const void* id) {
    if (frames.size() >= kMaxNesting) tooDeep();
    Frame f{id, {}, 0, 1};
    forEachChild(v, [&](const Value& c) { f.kids.push_back(&c); });
    onPath.insert(id);
    frames.push_back(std::move(f));
  };
  enter(root, rootId);
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.next < f.kids.size()) {
      const Value& c = *f.kids[f.next++];
      const void* id = containerId(c);
      if (!id) continue;
      if (onPath.count(id))
        throw ReadError(ReadFault::SelfContaining, "the pickle record holds a value that contains itself", where);
      if (auto it = heights.find(id); it != heights.end()) {
        f.height = std::max(f.height, it->second + 1);
        if (f.height > kMaxNesting) tooDeep();
        continue;
      }
      enter(c, id);
      continue;
    }
    const std::size_t h = f.height;
    heights.emplace(f.id, h);
    onPath.erase(f.id);
    frames.pop_back();
    if (!frames.empty()) {
      frames.back().height = std::max(frames.back().height, h + 1);
      if (frames.back().height > kMaxNesting) tooDeep();
    }
  }
  for (const auto& [id, h] : heights) done.insert(id);
  return done;
}

class Reader {
 public:
  Reader(std::string_view data, std::size_t pos, const std::vector<AllowedClass>& allowed)
      : data_(data), pos_(pos), allowed_(allowed) {}

  Value read() {
    for (;;) {
      op_ = pos_;
      if (pos_ >= data_.size()) {
        throw ReadError(ReadFault::Truncated, "the pickle record ends before its STOP opcode", data_.size());
      }
      const char op = data_[pos_++];
      if (op == '.') return stop();
      step(op);
    }
  }

  std::size_t pos() const noexcept { return pos_; }

  // Drops everything the reader holds without deep recursion; `keep` is what the caller returns.
  // While no container was named twice, every value is a tree whose depth was checked as it grew:
  // dropping it is shallow, and nothing needs taking apart.
  void release(const std::unordered_set<const void*>& keep) {
    if (!shared_) {
      stack_.clear();
      depths_.clear();
      memo_.clear();
      memoByNumber_.clear();
      memoValues_.clear();
      result_ = Value();
      return;
    }
    std::vector<const Value*> roots;
    for (const Value& v : stack_) roots.push_back(&v);
    for (const Value& v : memoValues_) roots.push_back(&v);
    for (const Value& v : dropped_) roots.push_back(&v);
    roots.push_back(&result_);
    dismantle(roots, keep);
    stack_.clear();
    depths_.clear();
    memo_.clear();
    memoByNumber_.clear();
    memoValues_.clear();
    dropped_.clear();
    result_ = Value();
  }

  // The result on success: kept by release().
  const std::unordered_set<const void*>& resultContainers() const noexcept { return resultContainers_; }

 private:
  // A memo entry: none (kind 0), a value of memoValues_ (kind 'v', at `at`), or a string kept as
  // read: the argument of STRING or UNICODE (kind 'S' or 'V'), from `at` in the data to its line's
  // end, found again when it is read. One word, as the host's writer stores an entry for nearly
  // every value it writes.
  class MemoEntry {
   public:
    static MemoEntry value(std::size_t at) { return MemoEntry(at << 2 | 1); }
    static MemoEntry text(char op, std::size_t at) { return MemoEntry(at << 2 | (op == 'S' ? 2 : 3)); }
    MemoEntry() = default;
    char kind() const noexcept {
      static constexpr char kKinds[] = {0, 'v', 'S', 'V'};
      return kKinds[word_ & 3];
    }
    std::size_t at() const noexcept { return static_cast<std::size_t>(word_ >> 2); }

   private:
    explicit MemoEntry(std::uint64_t word) : word_(word) {}
    std::uint64_t word_ = 0;
  };

  // The entries of numbered keys, in blocks that stay where they are once made, each twice the
  // one before: the memo grows with the record without moving what it holds, in few allocations,
  // and the entries of a block are made only as far as the keys reach (memory not reached is
  // never touched).
  class NumberedMemo {
   public:
    MemoEntry* find(std::size_t i) {
      const auto [b, k] = place(i);
      return b < blocks_.size() && k < blocks_[b].size() ? &blocks_[b][k] : nullptr;
    }
    // Inlined by force: one build's inliner, with this file among others, left it a call.
    [[gnu::always_inline]] MemoEntry& slot(std::size_t i) {
      const auto [b, k] = place(i);
      // The host's writer numbers its keys in order: mostly the next entry of a block made.
      if (b < blocks_.size()) {
        std::vector<MemoEntry>& block = blocks_[b];
        if (k < block.size()) return block[k];
        if (k == block.size() && k < block.capacity()) return block.emplace_back();
      }
      return newSlot(b, k);
    }
    void clear() { blocks_.clear(); }

   private:
    [[gnu::noinline]] MemoEntry& newSlot(std::size_t b, std::size_t k) {
      if (b >= blocks_.size()) blocks_.resize(b + 1);
      std::vector<MemoEntry>& block = blocks_[b];
      // Reserved whole once: growing within it never moves the entries already made.
      if (block.capacity() == 0) block.reserve(kFirst << b);
      if (k >= block.size()) block.resize(k + 1);
      return block[k];
    }

    static constexpr std::size_t kFirst = 256;
    // Block b holds the entries from kFirst * (2^b - 1) on, kFirst * 2^b of them.
    static std::pair<std::size_t, std::size_t> place(std::size_t i) {
      const std::size_t b = static_cast<std::size_t>(std::bit_width(i / kFirst + 1)) - 1;
      return {b, i - kFirst * ((std::size_t{1} << b) - 1)};
    }
    std::vector<std::vector<MemoEntry>> blocks_;
  };

  [[noreturn]] void fail(const std::string& message, ReadFault fault = ReadFault::Malformed,
                         std::string className = {}) const {
    throw ReadError(fault, message, op_, std::move(className));
  }

  void step(char op) {
    switch (op) {
      case '(':
        marks_.push_back(stack_.size());
        break;
      case '0':
        if (!marks_.empty() && marks_.back() == stack_.size()) {
          marks_.pop_back();
        } else {
          pop(op);
        }
        break;
      case '2':
        pushShared(copyForPush(top(op)));
        break;
      case 'F': {
        const std::string_view arg = line();
        auto d = num::parseReal(arg);
        if (!d) fail("malformed FLOAT argument in the pickle record: '" + quoteForMessage(arg) + "'");
        pushScalar(*d);
        break;
      }
      case 'I':
        readInt();
        break;
      case 'L':
        readLong();
        break;
      case 'N':
        pushScalar();
        break;
      case 'S': {
        const std::string_view arg = line();
        pushScalar(Bytes{decodeStringEscape(arg)});
        rememberText(op, arg);
        break;
      }
      case 'V': {
        const std::string_view arg = line();
        pushScalar(decodeRawUnicodeEscape(arg));
        rememberText(op, arg);
        break;
      }
      case 'a': {
        if (appendToList()) break;
        Value item = pop(op);
        const std::uint32_t depth = popped_;
        Value& target = top(op);
        if (!target.isList()) fail("pickle opcode APPEND applies to a value that is not a list");
        checkStorable(item);
        target.list().push_back(std::move(item));
        deepen(depth + 1);
        break;
      }
      case 'b':
        build();
        break;
      case 'c':
        global();
        break;
      case 'd': {
        List items = popToMark(op);
        if (items.size() % 2 != 0) fail("pickle opcode DICT finds an odd number of items");
        auto dict = std::make_shared<Dict>();
        dict->reserveItems(items.size() / 2);
        const std::uint32_t depth = itemsDepth_ + 1;
        for (std::size_t i = 0; i < items.size(); i += 2) setItem(*dict, std::move(items[i]), std::move(items[i + 1]));
        push(Value(dict), depth);
        break;
      }
      case 'g': {
        const std::size_t keyAt = pos_;
        // A key as the host's writer makes it is read with its LF straight from the data, as PUT
        // reads it; any other through its line.
        const std::optional<std::size_t> i = numberedKey();
        MemoEntry* e = i ? numberedMemo(*i) : findMemo(line());
        if (!e) {
          std::string_view key = data_.substr(keyAt, pos_ - 1 - keyAt);
          if (!key.empty() && key.back() == '\r') key.remove_suffix(1);
          fail("the pickle record reads memo entry '" + quoteForMessage(key) + "', which was never stored");
        }
        if (e->kind() != 'v') madeText(*e);
        const Value& v = memoValues_[e->at()];
        countCopy(v);
        // A text is made once and copied: it holds no container, and nothing becomes shared.
        if (containerId(v))
          pushShared(v);
        else
          pushScalar(v);
        break;
      }
      case 'i':
        inst();
        break;
      case 'l': {
        List items = popToMark(op);
        for (const Value& v : items) checkStorable(v);
        push(Value(std::make_shared<List>(std::move(items))), itemsDepth_ + 1);
        break;
      }
      case 'p': {
        if (const std::optional<std::size_t> i = numberedKey()) {
          putMemo(memoByNumber_.slot(*i), top(op));
          break;
        }
        const std::string_view key = line();
        putMemo(key, top(op));
        break;
      }
      case 'R':
        reduce();
        break;
      case 's': {
        if (setItemOnStack()) break;
        Value value = pop(op);
        const std::uint32_t valueDepth = popped_;
        Value key = pop(op);
        const std::uint32_t depth = std::max(valueDepth, popped_) + 1;
        Value& target = top(op);
        if (!target.isDict()) fail("pickle opcode SETITEM applies to a value that is not a dictionary");
        setItem(target.dict(), std::move(key), std::move(value));
        deepen(depth);
        break;
      }
      case 't':
        tuple();
        break;
      case 'P':
        fail("the pickle record holds a persistent id, which is not allowed");
      default:
        fail("unsupported pickle opcode " + opcodeName(op));
    }
  }

  Value stop() {
    if (stack_.empty() || (!marks_.empty() && marks_.back() == stack_.size()))
      fail("pickle opcode STOP finds no value to return");
    result_ = std::move(stack_.back());
    stack_.pop_back();
    depths_.pop_back();
    checkStorable(result_);
    if (shared_) resultContainers_ = checkNesting(result_, op_);
    return result_;
  }

  // One argument line, without its LF or CR LF end.
  std::string_view line() {
    const std::size_t nl = lineEnd(pos_);
    if (nl == std::string_view::npos) {
      pos_ = data_.size();
      throw ReadError(ReadFault::Truncated,
                      "the pickle record ends inside the argument of the opcode at byte " + std::to_string(op_),
                      data_.size());
    }
    std::string_view arg = data_.substr(pos_, nl - pos_);
    pos_ = nl + 1;
    if (!arg.empty() && arg.back() == '\r') arg.remove_suffix(1);
    return arg;
  }

  // Where the first LF from `from` on is, or npos. Most arguments are a few bytes: their first 32
  // are looked at eight at a time in a word before the library's search.
  std::size_t lineEnd(std::size_t from) const {
    // The word's first byte must be its lowest.
    if constexpr (std::endian::native != std::endian::little) return data_.find('\n', from);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    std::size_t at = from;
    for (int words = 0; words < 4 && at + 8 <= data_.size(); ++words, at += 8) {
      std::uint64_t w;
      std::memcpy(&w, data_.data() + at, 8);
      const std::uint64_t x = w ^ (kOnes * '\n');
      // The lowest bit set marks the first byte that is LF (bits above it may be false).
      if (const std::uint64_t zero = (x - kOnes) & ~x & (kOnes << 7))
        return at + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
    }
    return data_.find('\n', at);
  }

  // Each value on the stack comes with its depth (containers on its longest path), checked as
  // it grows, so that a tree never gets deeper than kMaxNesting. Once a container is named twice
  // (GET, DUP) values may share and contain themselves: depth is then left to checkNesting.
  void push(Value v, std::uint32_t depth) {
    if (!shared_ && depth > kMaxNesting) tooDeep();
    stack_.push_back(std::move(v));
    depths_.push_back(depth);
    ++pushes_;
  }
  void push(Value v) {
    const std::uint32_t depth = containerId(v) ? 1 : 0;
    push(std::move(v), depth);
  }
  // A value that holds no container, made in place on the stack.
  template <class... Args>
  void pushScalar(Args&&... args) {
    stack_.emplace_back(std::forward<Args>(args)...);
    depths_.push_back(0);
    ++pushes_;
  }
  void pushShared(Value v) {
    if (containerId(v)) shared_ = true;
    push(std::move(v));
  }
  // The value on top now holds one of the given depth.
  void deepen(std::uint32_t depth) {
    if (depth <= depths_.back()) return;
    if (!shared_ && depth > kMaxNesting) tooDeep();
    depths_.back() = depth;
  }
  [[noreturn]] void tooDeep() const {
    fail("the pickle record nests containers more than " + std::to_string(kMaxNesting) + " deep", ReadFault::TooDeep);
  }

  // Memo keys as the host's writer makes them ("0", "1", ...) index a vector; any other text (a
  // leading zero, a sparse large number) is a key of its own in a map.
  std::optional<std::size_t> memoIndex(std::string_view key) const {
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::size_t n = 0;
    for (char c : key) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    // Each entry takes at least three bytes of the data; larger numbers would only waste room.
    if (n > data_.size() / 2) return std::nullopt;
    return n;
  }

  // The argument of PUT when it is a key memoIndex takes, read with its LF straight from the data;
  // nothing, with nothing read, for any other argument (line() and memoIndex then read it).
  std::optional<std::size_t> numberedKey() {
    std::size_t i = pos_;
    std::size_t n = 0;
    while (i < data_.size() && i - pos_ < 10 && data_[i] >= '0' && data_[i] <= '9')
      n = n * 10 + static_cast<std::size_t>(data_[i++] - '0');
    const std::size_t digits = i - pos_;
    if (digits == 0 || digits > 9 || (digits > 1 && data_[pos_] == '0') || i >= data_.size() || data_[i] != '\n' ||
        n > data_.size() / 2)
      return std::nullopt;
    pos_ = i + 1;
    return n;
  }

  MemoEntry* findMemo(std::string_view key) {
    if (auto i = memoIndex(key)) return numberedMemo(*i);
    auto it = memo_.find(std::string(key));
    return it == memo_.end() || !it->second.kind() ? nullptr : &it->second;
  }

  MemoEntry* numberedMemo(std::size_t i) {
    MemoEntry* e = memoByNumber_.find(i);
    return e && e->kind() ? e : nullptr;
  }

  // A string the memo keeps as read, named again: read into its value, which the entry then holds,
  // so that every later name of it copies that value instead of reading the string again. The
  // host's interpreter names its repeated texts this way, a few texts over every row.
  void madeText(MemoEntry& e) {
    // The line was read whole when the string was, and read without a fault.
    std::string_view arg = data_.substr(e.at(), lineEnd(e.at()) - e.at());
    if (!arg.empty() && arg.back() == '\r') arg.remove_suffix(1);
    memoValues_.push_back(e.kind() == 'S' ? Value::bytes(decodeStringEscape(arg)) : Value(decodeRawUnicodeEscape(arg)));
    e = MemoEntry::value(memoValues_.size() - 1);
  }

  // The host's writer memoises every string it writes and names few of them again: a string still
  // on top as STRING or UNICODE pushed it is kept as its argument, read again only if a GET names
  // it (see madeText), instead of copied into the memo.
  void rememberText(char op, std::string_view arg) { lastText_ = {pushes_, stack_.size(), op, arg}; }

  void putMemo(std::string_view key, const Value& v) {
    if (auto i = memoIndex(key)) return putMemo(memoByNumber_.slot(*i), v);
    putMemo(memo_[std::string(key)], v);
  }
  void putMemo(MemoEntry& entry, const Value& v) {
    MemoEntry* const slot = &entry;
    // Nothing was pushed since the string was read, and the stack is as high: nothing was popped
    // either, and the value on top is that string (strings never change in place).
    if (lastText_.op && lastText_.pushes == pushes_ && lastText_.height == stack_.size()) {
      if (slot->kind() == 'v') {
        drop(memoValues_[slot->at()]);
        memoValues_[slot->at()] = Value();
      }
      *slot = MemoEntry::text(lastText_.op, static_cast<std::size_t>(lastText_.arg.data() - data_.data()));
      return;
    }
    if (slot->kind() == 'v') {
      drop(memoValues_[slot->at()]);
      memoValues_[slot->at()] = v;
      return;
    }
    memoValues_.push_back(v);
    *slot = MemoEntry::value(memoValues_.size() - 1);
  }

  // Values the stack lets go of; freed by release(), never by a recursive destructor. Before any
  // sharing their depth is bounded and they may go at once.
  void drop(const Value& v) {
    if (shared_ && containerId(v)) dropped_.push_back(v);
  }

  std::size_t floor() const { return marks_.empty() ? 0 : marks_.back(); }

  Value& top(char op) {
    if (stack_.size() <= floor()) tooFew(op);
    return stack_.back();
  }
  [[noreturn, gnu::noinline, gnu::cold]] void tooFew(char op) const {
    fail("pickle opcode " + opcodeName(op) + " finds too few values on the stack");
  }

  // APPEND onto a list, the value moved from the stack straight into it; false, with nothing done,
  // when the stack does not hold a list and a value above the mark (pop and top then say why).
  bool appendToList() {
    const std::size_t n = stack_.size();
    if (n < floor() + 2 || !stack_[n - 2].isList()) return false;
    Value& item = stack_[n - 1];
    checkStorable(item);
    const std::uint32_t depth = depths_[n - 1];
    if (shared_ && containerId(item)) dropped_.push_back(item);
    List& target = stack_[n - 2].list();
    // Most lists of the host hold a few values: room for four at once, as the host's own lists
    // grow, instead of one, two, then four.
    if (target.capacity() == 0) target.reserve(4);
    target.push_back(std::move(item));
    stack_.pop_back();
    depths_.pop_back();
    deepen(depth + 1);
    return true;
  }

  // SETITEM onto a dictionary, key and value moved from the stack straight into it; false, with
  // nothing done, when the stack does not hold a dictionary and two values above the mark (pop
  // and top then say why).
  bool setItemOnStack() {
    const std::size_t n = stack_.size();
    if (n < floor() + 3 || !stack_[n - 3].isDict()) return false;
    Value& key = stack_[n - 2];
    Value& value = stack_[n - 1];
    const std::uint32_t depth = std::max(depths_[n - 1], depths_[n - 2]) + 1;
    // As pop() holds them: see there.
    if (shared_) {
      if (containerId(value)) dropped_.push_back(value);
      if (containerId(key)) dropped_.push_back(key);
    }
    Dict& target = stack_[n - 3].dict();
    // Most dictionaries of the host hold a few items: room for four at once, as for lists.
    if (target.empty()) target.reserveItems(4);
    setItem(target, std::move(key), std::move(value));
    stack_.pop_back();
    stack_.pop_back();
    depths_.pop_back();
    depths_.pop_back();
    deepen(depth);
    return true;
  }

  // Every container taken off the stack is also held in dropped_, so that no failure between
  // here and its new holder destroys it by recursion.
  Value pop(char op) {
    Value v = std::move(top(op));
    popped_ = depths_.back();
    stack_.pop_back();
    depths_.pop_back();
    drop(v);
    return v;
  }

  List popToMark(char op) {
    if (marks_.empty()) fail("pickle opcode " + opcodeName(op) + " has no MARK to start from");
    const std::size_t k = marks_.back();
    marks_.pop_back();
    // The host's writer starts every list and dictionary empty, right after its MARK.
    if (k == stack_.size()) {
      itemsDepth_ = 0;
      return {};
    }
    List items(std::make_move_iterator(stack_.begin() + static_cast<std::ptrdiff_t>(k)),
               std::make_move_iterator(stack_.end()));
    stack_.resize(k);
    itemsDepth_ = 0;
    for (std::size_t i = k; i < depths_.size(); ++i) itemsDepth_ = std::max(itemsDepth_, depths_[i]);
    depths_.resize(k);
    for (const Value& v : items) drop(v);
    return items;
  }

  Value copyForPush(const Value& v) {
    countCopy(v);
    return v;
  }
  void countCopy(const Value& v) {
    std::size_t size = 0;
    if (v.isText()) size = v.text().size();
    if (v.isBytes()) size = v.bytesData().size();
    copiedBytes_ += size;
    if (copiedBytes_ > kMaxCopiedBytes)
      fail("the pickle record repeats its strings beyond " + std::to_string(kMaxCopiedBytes >> 20) + " MiB",
           ReadFault::TooLarge);
  }

  bool holdsClass(const Value& v) const {
    if (asClassRef(v)) return true;
    return v.isTuple() && classTuples_.count(&v.tuple()) > 0;
  }

  // A class may only be named to be built; as a plain value it would be a class object of the host.
  void checkStorable(const Value& v) const {
    if (v.isObject() || v.isTuple()) checkNotClass(v);
  }
  [[gnu::noinline]] void checkNotClass(const Value& v) const {
    if (!holdsClass(v)) return;
    const ClassRef* ref = asClassRef(v);
    fail("the project file uses " + (ref ? "the class " + quoteForMessage(ref->className()) : std::string("a class")) +
             " as a value, which is not allowed",
         ReadFault::ClassRefused, ref ? ref->className() : std::string());
  }

  void setItem(Dict& dict, Value&& key, Value&& value) {
    checkStorable(key);
    checkStorable(value);
    try {
      // Before any sharing, a value replaced may go at once (see drop), and set's own lookup is
      // the only one.
      if (!shared_) return dict.set(std::move(key), std::move(value));
      if (Value* old = dict.find(key)) {
        drop(*old);
        *old = std::move(value);
        return;
      }
      dict.set(std::move(key), std::move(value));
    } catch (const TypeError&) {
      fail("unhashable dictionary key in the pickle record: " + key.typeName());
    } catch (const ValueError& e) {
      fail(std::string("a dictionary key in the pickle record cannot be compared: ") + e.what());
    }
  }

  void readInt() {
    const std::string_view arg = line();
    if (arg == "00") return pushScalar(false);
    if (arg == "01") return pushScalar(true);
    if (const std::optional<std::int64_t> n = plainInteger(arg)) return pushScalar(*n);
    pushScalar(parseInteger(arg, "INT"));
  }

  // The integers the host writes: an optional minus and up to 18 digits without a leading zero,
  // read at once; anything else goes through parseInteger and its checks.
  static std::optional<std::int64_t> plainInteger(std::string_view arg) {
    const bool negative = !arg.empty() && arg.front() == '-';
    if (negative) arg.remove_prefix(1);
    if (arg.empty() || arg.size() > 18 || (arg.size() > 1 && arg.front() == '0')) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : arg) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
  }

  void readLong() {
    std::string_view arg = line();
    while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.remove_suffix(1);
    if (!arg.empty() && (arg.back() == 'L' || arg.back() == 'l')) arg.remove_suffix(1);
    pushScalar(Value::makeLong(parseInteger(arg, "LONG")));
  }

  std::int64_t parseInteger(std::string_view arg, const char* opName) {
    std::string_view digits = arg;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    const bool allDigits =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The host reads a leading zero as octal and never writes one.
    if (allDigits && digits.size() > 1 && digits.front() == '0') {
      fail(std::string("unsupported ") + opName + " argument in the pickle record: '" + quoteForMessage(arg) + "'");
    }
    if (auto n = num::parseInt(arg)) return *n;
    if (allDigits) {
      fail(std::string(opName) + " argument in the pickle record does not fit 64 bits: '" + quoteForMessage(arg) + "'");
    }
    fail(std::string("malformed ") + opName + " argument in the pickle record: '" + quoteForMessage(arg) + "'");
  }

  // The host's repr of a byte string: one kind of quote around it, backslash escapes inside.
  std::string decodeStringEscape(std::string_view arg) {
    auto bad = [&](const std::string& why) -> void {
      fail("malformed STRING argument in the pickle record (" + why + "): " + quoteForMessage(arg));
    };
    if (arg.size() < 2 || (arg.front() != '\'' && arg.front() != '"') || arg.back() != arg.front()) bad("not quoted");
    const std::string_view body = arg.substr(1, arg.size() - 2);
    if (body.find('\\') == std::string_view::npos) return std::string(body);
    std::string out;
    out.reserve(body.size());
    auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    auto hexValue = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
      const char c = body[i];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++i == body.size()) bad("trailing backslash");
      const char e = body[i];
      switch (e) {
        case '\\':
        case '\'':
        case '"':
          out += e;
          break;
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'v':
          out += '\v';
          break;
        case 'x': {
          const int hi = i + 1 < body.size() ? hexValue(body[i + 1]) : -1;
          const int lo = i + 2 < body.size() ? hexValue(body[i + 2]) : -1;
          if (hi < 0 || lo < 0) bad("invalid \\x escape");
          out += static_cast<char>(hi * 16 + lo);
          i += 2;
          break;
        }
        default:
          if (isOctal(e)) {
            // Up to three octal digits; the host keeps the low byte of larger values.
            unsigned v = static_cast<unsigned>(e - '0');
            for (int more = 0; more < 2 && i + 1 < body.size() && isOctal(body[i + 1]); ++more)
              v = v * 8 + static_cast<unsigned>(body[++i] - '0');
            out += static_cast<char>(v & 0xFF);
          } else {
            // An unknown escape stands for itself, backslash included.
            out += '\\';
            out += e;
          }
      }
    }
    return out;
  }

  // The host's raw-unicode-escape: bytes are Latin-1 code points; \uXXXX and \UXXXXXXXX after an
  // odd run of backslashes are escapes.
  std::string decodeRawUnicodeEscape(std::string_view arg) {
    auto bad = [&](const std::string& why) -> void {
      fail("malformed UNICODE argument in the pickle record (" + why + "): " + quoteForMessage(arg));
    };
    // Most texts are plain ASCII and read as they are.
    if (std::all_of(arg.begin(), arg.end(), [](char c) { return c != '\\' && static_cast<unsigned char>(c) < 0x80; }))
      return std::string(arg);
    std::u32string cps;
    cps.reserve(arg.size());
    for (std::size_t i = 0; i < arg.size();) {
      if (arg[i] != '\\') {
        cps += static_cast<char32_t>(static_cast<unsigned char>(arg[i++]));
        continue;
      }
      const std::size_t start = i;
      while (i < arg.size() && arg[i] == '\\') cps += U'\\', ++i;
      if ((i - start) % 2 == 0 || i >= arg.size() || (arg[i] != 'u' && arg[i] != 'U')) continue;
      cps.pop_back();
      const std::size_t count = arg[i] == 'u' ? 4 : 8;
      ++i;
      char32_t cp = 0;
      for (std::size_t k = 0; k < count; ++k, ++i) {
        const char c = i < arg.size() ? arg[i] : '\0';
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) bad(count == 4 ? "truncated \\uXXXX escape" : "truncated \\UXXXXXXXX escape");
        cp = cp * 16 + static_cast<char32_t>(d);
      }
      if (cp > 0x10FFFF) bad("\\UXXXXXXXX escape out of range");
      cps += cp;
    }
    std::string out;
    out.reserve(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
      char32_t cp = cps[i];
      // The Windows host holds text as UTF-16, so a character past the BMP may arrive as a pair.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < cps.size() && cps[i + 1] >= 0xDC00 && cps[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (cps[i + 1] - 0xDC00);
        ++i;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        bad("unpaired surrogate");
      }
      appendUtf8(out, cp);
    }
    return out;
  }

  std::optional<ClassRef::Role> roleOf(std::string_view module, std::string_view name) const {
    if (module == kReconstructorModule && name == kReconstructorName) return ClassRef::Role::Reconstructor;
    if (module == kObjectModule && name == kObjectName) return ClassRef::Role::ObjectBase;
    for (const AllowedClass& a : allowed_)
      if (a.module == module && a.name == name) return ClassRef::Role::Allowed;
    return std::nullopt;
  }

  bool isAllowed(std::string_view module, std::string_view name) const {
    return std::any_of(allowed_.begin(), allowed_.end(),
                       [&](const AllowedClass& a) { return a.module == module && a.name == name; });
  }

  [[noreturn]] void refuseClass(std::string_view module, std::string_view name) const {
    fail("the project file names a class that is not allowed: " + quoteForMessage(module) + "." + quoteForMessage(name),
         ReadFault::ClassRefused, std::string(module) + "." + std::string(name));
  }

  void global() {
    const std::string module(line());
    const std::string name(line());
    auto role = roleOf(module, name);
    if (!role) refuseClass(module, name);
    push(Value(ObjectPtr(std::make_shared<ClassRef>(module, name, *role))));
  }

  void inst() {
    const std::string module(line());
    const std::string name(line());
    if (!isAllowed(module, name)) refuseClass(module, name);
    List args = popToMark('i');
    // Classes with __getinitargs__ would need their constructor run; the host's classes have none.
    if (!args.empty()) {
      fail("the project file passes constructor arguments to " + quoteForMessage(module) + "." + quoteForMessage(name) +
           ", which is not supported");
    }
    push(Value(ObjectPtr(std::make_shared<PickledObject>(module, name, PickledObject::Form::OldStyle))));
  }

  // Only copy_reg._reconstructor(cls, object, None) may be called: the host's writer uses it for
  // every instance of a class derived from object, and it builds nothing but a bare instance.
  void reduce() {
    Value args = pop('R');
    Value callable = pop('R');
    const ClassRef* fn = asClassRef(callable);
    if (!fn || fn->role() != ClassRef::Role::Reconstructor) {
      fail("the project file calls " +
           (fn ? quoteForMessage(fn->className()) : std::string("a value of type ") + callable.typeName()) +
           ", which is not allowed");
    }
    const ClassRef* cls = nullptr;
    const ClassRef* base = nullptr;
    if (args.isTuple() && args.tuple().size() == 3) {
      cls = asClassRef(args.tuple()[0]);
      base = asClassRef(args.tuple()[1]);
    }
    if (!cls || cls->role() != ClassRef::Role::Allowed || !base || base->role() != ClassRef::Role::ObjectBase ||
        !args.tuple()[2].isNull()) {
      fail(
          "the project file calls copy_reg._reconstructor with arguments that are not allowed: only an allowed class, "
          "the base __builtin__.object and no state are");
    }
    push(Value(ObjectPtr(std::make_shared<PickledObject>(cls->module(), cls->name(), PickledObject::Form::NewStyle))));
  }

  void build() {
    Value state = pop('b');
    // The state's values become the instance's: its depth is the state dictionary's.
    const std::uint32_t depth = popped_;
    Value& target = top('b');
    auto* obj = target.isObject() ? dynamic_cast<PickledObject*>(&target.object()) : nullptr;
    if (!obj) fail("pickle opcode BUILD applies to a value that is not an instance");
    if (!state.isDict()) fail("the state of an instance of " + obj->className() + " is not a dictionary");
    auto& attrs = obj->attributes();
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < attrs.size(); ++i) index.emplace(attrs[i].first, i);
    for (const auto& [k, v] : state.dict()) {
      std::string name;
      if (k.isBytes()) {
        name = k.bytesData();
      } else if (k.isText()) {
        name = k.text();
      } else {
        fail("an attribute name of an instance of " + obj->className() + " is not a string");
      }
      if (!isValidUtf8(name)) fail("an attribute name of an instance of " + obj->className() + " is not UTF-8");
      checkStorable(v);
      if (auto it = index.find(name); it != index.end()) {
        drop(attrs[it->second].second);
        attrs[it->second].second = v;
      } else {
        index.emplace(name, attrs.size());
        attrs.emplace_back(std::move(name), v);
      }
    }
    deepen(depth);
  }

  void tuple() {
    List items = popToMark('t');
    bool holds = false;
    std::size_t depth = 1;
    for (const Value& v : items) {
      holds = holds || holdsClass(v);
      // Tuples are hashed and compared as dictionary keys by recursion, so their own nesting is
      // bounded as they are made; lists and dictionaries are checked once the record is complete.
      if (v.isTuple()) depth = std::max(depth, tupleDepth_.at(&v.tuple()) + 1);
    }
    if (depth > kMaxNesting)
      fail("the pickle record nests containers more than " + std::to_string(kMaxNesting) + " deep", ReadFault::TooDeep);
    auto made = std::make_shared<List>(std::move(items));
    TuplePtr t = made;
    tupleDepth_.emplace(t.get(), depth);
    if (holds) classTuples_.insert(t.get());
    push(Value(std::move(t)), itemsDepth_ + 1);
  }

  std::string_view data_;
  std::size_t pos_;
  std::size_t op_ = 0;
  const std::vector<AllowedClass>& allowed_;
  std::vector<Value> stack_;
  std::vector<std::uint32_t> depths_;  // beside stack_
  std::uint32_t popped_ = 0;           // the depth of the value pop() returned last
  std::uint32_t itemsDepth_ = 0;       // the deepest of the values popToMark() returned last
  bool shared_ = false;
  std::vector<std::size_t> marks_;
  // Keys are the argument text, as the host's reader keys them ("1" and "01" are two entries).
  std::unordered_map<std::string, MemoEntry> memo_;
  NumberedMemo memoByNumber_;
  // The values the memo holds (not the strings it keeps as read).
  std::vector<Value> memoValues_;
  // The last string STRING or UNICODE pushed: the count of pushes and the stack's height then.
  struct LastText {
    std::uint64_t pushes = 0;
    std::size_t height = 0;
    char op = 0;
    std::string_view arg;
  };
  LastText lastText_;
  std::uint64_t pushes_ = 0;
  std::vector<Value> dropped_;
  Value result_;
  std::unordered_map<const void*, std::size_t> tupleDepth_;
  std::unordered_set<const void*> classTuples_;
  std::unordered_set<const void*> resultContainers_;
  std::size_t copiedBytes_ = 0;
};

class Writer {
 public:
  std::string run(const Value& v) {
    save(v, 0);
    out_ += '.';
    return std::move(out_);
  }

 private:
  void put() {
    out_ += 'p';
    out_ += std::to_string(next_++);
    out_ += '\n';
  }

  void get(std::size_t index) {
    out_ += 'g';
    out_ += std::to_string(index);
    out_ += '\n';
  }

  void memoize(const void* id) {
    memo_.emplace(id, next_);
    put();
  }

  bool getIfMemoized(const void* id) {
    auto it = memo_.find(id);
    if (it == memo_.end()) return false;
    get(it->second);
    return true;
  }

  void save(const Value& v, std::size_t depth) {
    if (containerId(v) && depth >= kMaxNesting)
      throw ValueError("the value nests containers more than " + std::to_string(kMaxNesting) + " deep");
    switch (v.kind()) {
      case Value::Kind::Null:
        out_ += 'N';
        return;
      case Value::Kind::Bool:
        out_ += v.asBool() ? "I01\n" : "I00\n";
        return;
      case Value::Kind::Int:
        // The host's long keeps its own opcode and suffix.
        out_ += v.isLong() ? 'L' : 'I';
        out_ += std::to_string(v.asInt());
        out_ += v.isLong() ? "L\n" : "\n";
        return;
      case Value::Kind::Real:
        out_ += 'F';
        out_ += num::pyRepr(v.asReal());
        out_ += '\n';
        return;
      case Value::Kind::Bytes:
        return saveBytes(v.bytesData());
      case Value::Kind::Text:
        return saveText(v.text());
      case Value::Kind::List:
        return saveList(v, depth);
      case Value::Kind::Tuple:
        return saveTuple(v, depth);
      case Value::Kind::Dict:
        return saveDict(v, depth);
      case Value::Kind::Object:
        return saveObject(v, depth);
      case Value::Kind::Date:
      case Value::Kind::Record:
        break;
    }
    throw TypeError("a value of type " + v.typeName() + " cannot be written to a pickle record");
  }

  // The host's repr of a byte string.
  void writeStringRepr(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool hasSingle = s.find('\'') != std::string_view::npos;
    const bool hasDouble = s.find('"') != std::string_view::npos;
    const char quote = hasSingle && !hasDouble ? '"' : '\'';
    out_ += 'S';
    out_ += quote;
    for (char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      if (ch == quote || ch == '\\') {
        out_ += '\\';
        out_ += ch;
      } else if (ch == '\t') {
        out_ += "\\t";
      } else if (ch == '\n') {
        out_ += "\\n";
      } else if (ch == '\r') {
        out_ += "\\r";
      } else if (c < 0x20 || c >= 0x7f) {
        out_ += "\\x";
        out_ += kHex[c >> 4];
        out_ += kHex[c & 0x0f];
      } else {
        out_ += ch;
      }
    }
    out_ += quote;
    out_ += '\n';
  }

  // The host holds a single empty string, so every empty string of a record after the first is
  // a memo reference.
  void saveBytes(const std::string& s) {
    if (s.empty() && emptyBytes_) return get(*emptyBytes_);
    writeStringRepr(s);
    if (s.empty()) emptyBytes_ = next_;
    put();
  }

  void saveText(const std::string& s) {
    if (s.empty() && emptyText_) return get(*emptyText_);
    if (!isValidUtf8(s)) throw ValueError("a text to write to a pickle record is not valid UTF-8");
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += 'V';
    std::size_t i = 0;
    while (i < s.size()) {
      const auto b0 = static_cast<unsigned char>(s[i]);
      char32_t cp;
      std::size_t len;
      if (b0 < 0x80) {
        cp = b0, len = 1;
      } else if (b0 < 0xE0) {
        cp = b0 & 0x1F, len = 2;
      } else if (b0 < 0xF0) {
        cp = b0 & 0x0F, len = 3;
      } else {
        cp = b0 & 0x07, len = 4;
      }
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += len;
      // A CR at the very end would sit before the line's LF and read back as a CR LF line end
      // (by us, and by the host on Windows); escaped, both read it back as a CR.
      const bool escape = cp == '\\' || cp == '\n' || cp >= 0x100 || (cp == '\r' && i == s.size());
      if (!escape) {
        out_ += static_cast<char>(cp);
        continue;
      }
      const int digits = cp > 0xFFFF ? 8 : 4;
      out_ += digits == 8 ? "\\U" : "\\u";
      for (int d = digits - 1; d >= 0; --d) out_ += kHex[(cp >> (4 * d)) & 0xF];
    }
    out_ += '\n';
    if (s.empty()) emptyText_ = next_;
    put();
  }

  void saveList(const Value& v, std::size_t depth) {
    if (getIfMemoized(v.listPtr().get())) return;
    out_ += "(l";
    memoize(v.listPtr().get());
    for (const Value& e : v.list()) {
      save(e, depth + 1);
      out_ += 'a';
    }
  }

  void saveTuple(const Value& v, std::size_t depth) {
    const List& items = v.tuple();
    if (items.empty()) {
      out_ += "(t";
      return;
    }
    if (getIfMemoized(&items)) return;
    out_ += '(';
    for (const Value& e : items) save(e, depth + 1);
    // The tuple was reached again through its own items: the host drops what it pushed and reads
    // the copy already made.
    if (auto it = memo_.find(&items); it != memo_.end()) {
      out_.append(items.size() + 1, '0');
      get(it->second);
      return;
    }
    out_ += 't';
    memoize(&items);
  }

  void saveDict(const Value& v, std::size_t depth) {
    if (getIfMemoized(v.dictPtr().get())) return;
    out_ += "(d";
    memoize(v.dictPtr().get());
    for (const auto& [k, e] : v.dict()) {
      save(k, depth + 1);
      save(e, depth + 1);
      out_ += 's';
    }
  }

  void saveGlobal(const std::string& module, const std::string& name) {
    const std::string key = module + '\n' + name;
    if (auto it = globals_.find(key); it != globals_.end()) return get(it->second);
    out_ += 'c';
    out_ += key;
    out_ += '\n';
    globals_.emplace(key, next_);
    put();
  }

  static void checkClassName(const std::string& module, const std::string& name, const std::string& className) {
    auto bad = [](const std::string& s) { return s.empty() || s.find_first_of("\r\n") != std::string::npos; };
    if (bad(module) || bad(name))
      throw ValueError("the host object of class '" + className + "' has no module and class name to write");
  }

  void saveObject(const Value& v, std::size_t depth) {
    const HostObject& obj = v.object();
    if (getIfMemoized(&obj)) return;
    std::string module, name;
    auto form = PickledObject::Form::NewStyle;
    if (const auto* p = dynamic_cast<const PickledObject*>(&obj)) {
      module = p->module();
      name = p->name();
      form = p->form();
    } else if (auto dot = obj.className().rfind('.'); dot != std::string::npos) {
      module = obj.className().substr(0, dot);
      name = obj.className().substr(dot + 1);
    }
    checkClassName(module, name, obj.className());
    if (form == PickledObject::Form::OldStyle) {
      out_ += "(i";
      out_ += module;
      out_ += '\n';
      out_ += name;
      out_ += '\n';
      memoize(&obj);
      saveState(obj, depth);
      return;
    }
    saveGlobal(std::string(kReconstructorModule), std::string(kReconstructorName));
    out_ += '(';
    saveGlobal(module, name);
    saveGlobal(std::string(kObjectModule), std::string(kObjectName));
    out_ += "Nt";
    put();  // the argument tuple: made afresh for every instance, never referenced again
    out_ += 'R';
    memoize(&obj);
    // An instance with an empty state carries none.
    if (!obj.attributes().empty()) saveState(obj, depth);
  }

  // The instance's __dict__. Attribute names are interned by the host, so a name already written
  // in this record is a memo reference.
  void saveState(const HostObject& obj, std::size_t depth) {
    out_ += "(d";
    put();
    for (const auto& [name, e] : obj.attributes()) {
      if (auto it = interned_.find(name); it != interned_.end()) {
        get(it->second);
      } else {
        writeStringRepr(name);
        interned_.emplace(name, next_);
        put();
      }
      save(e, depth + 1);
      out_ += 's';
    }
    out_ += 'b';
  }

  std::string out_;
  std::size_t next_ = 0;
  std::unordered_map<const void*, std::size_t> memo_;
  std::unordered_map<std::string, std::size_t> globals_;
  std::unordered_map<std::string, std::size_t> interned_;
  std::optional<std::size_t> emptyBytes_;
  std::optional<std::size_t> emptyText_;
};

}  // namespace

Value load(std::string_view data, std::size_t& pos, const std::vector<AllowedClass>& allowed) {
  Reader reader(data, pos, allowed);
  Value result;
  try {
    result = reader.read();
  } catch (...) {
    pos = reader.pos();
    reader.release({});
    throw;
  }
  pos = reader.pos();
  reader.release(reader.resultContainers());
  return result;
}

std::string dump(const Value& v) { return Writer().run(v); }

}  // namespace core::pickle
