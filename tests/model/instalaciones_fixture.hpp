// Shared pieces of the installations family's tests: field checks named by their handles, the
// generator type check, a project's zones, errors.
#pragma once

#include <ostream>
#include <string>

#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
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

// A generator type written on a new record of the class, and whether the class's type check takes
// it: a type taken gives no message, any other the one naming it. Each generator kind instantiates
// `TipoGeneradorTest` with its own rows; the check itself stands in generador_base_test.cpp.
struct TipoGeneradorRow {
  const char* cls;
  const char* tipo;
  bool valido;
};
inline void PrintTo(const TipoGeneradorRow& r, std::ostream* os) { *os << r.cls << " " << r.tipo; }

class TipoGeneradorTest : public ModelTest, public ::testing::WithParamInterface<TipoGeneradorRow> {};

// A zone of the project, of the name and useful area (m²) given.
inline model::Zona* zonaDe(model::Proyecto* proyecto, const char* nombre, double superficie) {
  return orm::make<model::Zona>({orm::arg(model::Zona::nombre, nombre), orm::arg(model::Zona::superficie, superficie),
                                 orm::arg(model::Zona::proyecto, proyecto)});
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
