// Shared fixture and schema checks for the building model's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "model/proyecto/models.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace modeltest {

using core::Value;
using orm::Kwargs;

// The stand-in host the model's tests run with, outside the host (no main window). It is the
// current host from the test program's start: parametrised tests build their rows before any
// fixture runs, and some rows read the host's lists.
tarvo::standin::Host& hostPropio();

// Loads the model once; every test starts from empty registries (the municipality registry
// included: a test that needs it calls model::LocalidadTarvo::create()) with the stand-in host.
class ModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Makes a fake host, with a main window whose version and program variant are those given, the
  // current host for the rest of the test, and hands it out.
  HostFalso& instalarHostFalso(Value version = "2.3", Value programa = Value::bytes("Residencial"));

 private:
  std::unique_ptr<HostFalso> falso_;
};

// One declared member of a class as the schema gives it. `kind` is the declaration's kind name
// ("FloatField", "ForeignKey", ...). For fields, `options` holds option name and value pairs
// ("required", "min", "choices", ...); for links, "model" (the parent class name) and
// "related_name". A null `val` or `verbose_name` is checked as null.
struct MemberRow {
  const char* cls;
  const char* name;
  const char* kind;
  Value val = Value();
  Value verbose_name = Value();
  Kwargs options = {};
};
void PrintTo(const MemberRow& row, std::ostream* os);

// Checks the row against the declaration the class resolves for that name.
void expectMember(const MemberRow& row);

// The class of the model module by name (fails the test when it is not declared).
const orm::ClassInfo& modelClass(std::string_view name);
// The names of a class's lookup order.
std::vector<std::string> lookupOrder(std::string_view className);

}  // namespace modeltest
