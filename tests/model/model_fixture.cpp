// Shared fixture and schema checks for the building model's tests.
#include "model_fixture.hpp"

namespace modeltest {

// Built on first use, so it is ready even when the initializer below calls it before main. All the
// tests in the program share this one host.
tarvo::standin::Host& hostPropio() {
  static tarvo::standin::Host host;
  return host;
}

namespace {
// The flag exists only to run the lambda during static initialization, so a host is set before any
// suite starts.
const bool kHostAlArrancar = [] {
  tarvo::setHost(&hostPropio());
  return true;
}();
}  // namespace

void ModelTest::SetUpTestSuite() {
  // The model reads the host's location and option lists as it declares its classes.
  tarvo::setHost(&hostPropio());
  model::loadModels();
}

// A derived fixture that overrides this must call it first, before making records, because it
// empties the store.
void ModelTest::SetUp() {
  tarvo::setHost(&hostPropio());
  orm::Store::instance().clear();
}

void ModelTest::TearDown() {
  orm::Store::instance().clear();
  tarvo::setHost(&hostPropio());
  // The fake goes last, once the global host no longer points to it.
  falso_.reset();
}

// The fixture owns the fake; the reference returned lasts until TearDown or the next call.
HostFalso& ModelTest::instalarHostFalso(Value version, Value programa) {
  falso_ = std::make_unique<HostFalso>(std::move(version), std::move(programa));
  tarvo::setHost(falso_.get());
  return *falso_;
}

void PrintTo(const MemberRow& row, std::ostream* os) { *os << row.cls << "." << row.name << " (" << row.kind << ")"; }

// Throws on an unknown name, so callers get a reference they need not check.
const orm::ClassInfo& modelClass(std::string_view name) {
  const orm::ClassInfo* c = model::modelsModule().find(name);
  if (!c) throw std::runtime_error("class " + std::string(name) + " is not declared");
  return *c;
}

std::vector<std::string> lookupOrder(std::string_view className) {
  std::vector<std::string> out;
  for (const orm::ClassInfo* c : modelClass(className).mro()) out.push_back(c->name());
  return out;
}

void expectMember(const MemberRow& row) {
  SCOPED_TRACE(std::string(row.cls) + "." + row.name);
  const orm::ClassInfo& cls = modelClass(row.cls);
  const orm::Member* m = cls.lookup(row.name);
  // Leaves only this function; the calling test goes on.
  ASSERT_NE(m, nullptr) << "not declared";
  EXPECT_EQ(m->kindName(), row.kind);
  if (m->kind == orm::Member::Kind::Field) {
    EXPECT_EQ(m->field->val(), row.val) << "default";
    EXPECT_EQ(m->field->verbose_name(), row.verbose_name) << "label";
    for (const auto& [option, value] : row.options) EXPECT_EQ(m->field->option(option), value) << option;
  } else if (m->kind == orm::Member::Kind::Link) {
    EXPECT_EQ(m->link->verbose_name(), row.verbose_name) << "label";
    // Each link option has its own accessor, and an unknown one fails, so a misspelt option cannot
    // pass unnoticed.
    for (const auto& [option, value] : row.options) {
      if (option == "model")
        EXPECT_EQ(Value(m->link->modelName()), value) << option;
      else if (option == "related_name")
        EXPECT_EQ(m->link->related_name(), value) << option;
      else if (option == "required")
        EXPECT_EQ(m->link->required(), value) << option;
      else
        ADD_FAILURE() << "unknown link option " << option;
    }
  } else {
    ADD_FAILURE() << "not a field or link";
  }
}

}  // namespace modeltest
