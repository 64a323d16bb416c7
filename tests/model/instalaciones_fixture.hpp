// Shared pieces of the installations family's tests: field checks named by their handles, errors.
#pragma once

#include <ostream>
#include <string>

#include "model_fixture.hpp"

namespace modeltest {

// One field check: the value written through the handle on a new record of the class, and the
// messages the field's checks must give.
struct CampoRow {
  const char* cls;
  const orm::Handle* campo;
  Value value;
  orm::Messages expected;
};
inline void PrintTo(const CampoRow& row, std::ostream* os) {
  *os << row.cls << "." << row.campo->name() << " = " << ::testing::PrintToString(row.value);
}

// The messages a new record of the row's class gives for the row's value.
inline orm::Messages erroresDe(const CampoRow& row) {
  orm::Model* r = modelClass(row.cls).construct();
  r->set(*row.campo, row.value);
  return r->getErroresDelDescriptor(row.campo->name());
}

// Runs `f`, which must fail with an error of kind E and exactly the message given.
template <class E, class F>
void expectError(F&& f, const std::string& mensaje) {
  try {
    f();
    ADD_FAILURE() << "no error; expected: " << mensaje;
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), mensaje);
  }
}

}  // namespace modeltest
