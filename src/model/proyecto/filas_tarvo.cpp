// Reading and writing the host's positional rows through their tables.
#include "model/proyecto/filas_tarvo.hpp"

#include <cmath>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/proyecto/funciones.hpp"

namespace model::filas {
namespace {

// Turns host rows into record members and back, driven by tables of columns. Reading takes the
// row's cells, checks that each position of the table exists, converts the cell and sets the
// member; writing starts from a row of filler and overwrites the table's positions. Texts are
// converted recursively, so nested lists and tuples keep their shape. No state is kept between
// calls, and a mismatch surfaces as an exception: a file error for a host row, an internal error
// for a table that reaches past the row being written.
core::Value numero(const core::Value& celda) { return core::Value(flotante(celda)); }

}  // namespace

// The null second function makes escribir store the number unconverted: a cell read from the text
// "2.5" is written back as the real 2.5.
const Conversion kNumero{&numero, nullptr};
const Conversion kTexto{&desdeTarvo, &haciaTarvo};

core::Value desdeTarvo(const core::Value& celda) {
  if (celda.isBytes()) return convierteAUnicode(celda);
  if (!celda.isList() && !celda.isTuple()) return celda;
  core::List items;
  for (const core::Value& v : celda.items()) items.push_back(desdeTarvo(v));
  return celda.isList() ? core::Value::makeList(std::move(items)) : core::Value::makeTuple(std::move(items));
}

core::Value haciaTarvo(const core::Value& valor) {
  // An unset value does not survive a round trip: desdeTarvo reads the empty byte text back as an
  // empty text, not as null.
  if (valor.isNull()) return core::Value::bytes("");
  if (valor.isText()) {
    try {
      return core::Value::bytes(core::encodeCp1252(valor.text(), core::OnError::Strict));
    } catch (const core::ValueError&) {
      throw core::ValueError("El texto «" + valor.text() + "» tiene caracteres que Tarvo no admite");
    }
  }
  if (!valor.isList() && !valor.isTuple()) return valor;
  core::List items;
  for (const core::Value& v : valor.items()) items.push_back(haciaTarvo(v));
  return valor.isList() ? core::Value::makeList(std::move(items)) : core::Value::makeTuple(std::move(items));
}

const core::List& celdas(const core::Value& fila, std::string_view tipoFila) {
  if (!fila.isList() && !fila.isTuple())
    throw core::FileError("La fila de " + std::string(tipoFila) + " del proyecto de Tarvo no es una lista");
  return fila.items();
}

const core::Value& celda(const core::List& celdas, std::size_t posicion, std::string_view tipoFila,
                         std::string_view nombre) {
  if (posicion >= celdas.size())
    throw core::FileError("La fila de " + std::string(tipoFila) + " del proyecto de Tarvo tiene " +
                          std::to_string(celdas.size()) + " posiciones y le falta la " + std::to_string(posicion) +
                          " («" + std::string(nombre) + "»)");
  return celdas[posicion];
}

const core::Value& celdaDesdeElFinal(const core::List& celdas, std::size_t n, std::string_view tipoFila,
                                     std::string_view nombre) {
  if (celdas.size() < n)
    throw core::FileError("La fila de " + std::string(tipoFila) + " del proyecto de Tarvo tiene " +
                          std::to_string(celdas.size()) + " posiciones y le falta la " + std::to_string(n) +
                          "ª desde el final («" + std::string(nombre) + "»)");
  // With 10 cells and n = 3 this is index 7; the size test above keeps the unsigned subtraction
  // from wrapping round.
  return celdas[celdas.size() - n];
}

bool vacia(const core::Value& fila) {
  return fila.isNull() || ((fila.isList() || fila.isTuple()) && fila.items().empty());
}

// Members are set one by one, so a failure at a later column leaves the earlier ones changed;
// running the call inside leerTodoONada is what undoes them.
void leer(orm::Model& registro, const core::Value& fila, std::span<const Columna> tabla, std::string_view tipoFila) {
  const core::List& c = celdas(fila, tipoFila);
  for (const Columna& col : tabla) {
    const core::Value& v = celda(c, col.posicion, tipoFila, registro.label(*col.miembro));
    registro.set(*col.miembro, col.conversion.leer ? col.conversion.leer(v) : v);
  }
}

core::Value escribir(const orm::Model& registro, std::span<const Columna> tabla, std::size_t longitud,
                     const core::Value& relleno) {
  core::List fila(longitud, relleno);
  for (const Columna& col : tabla) {
    if (col.posicion >= longitud)
      throw core::InternalError("a host row of " + std::to_string(longitud) + " cells has no position " +
                                std::to_string(col.posicion) + " for " + std::string(col.miembro->name()));
    const core::Value v = registro.value(*col.miembro);
    fila[col.posicion] = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
  return core::Value::makeList(std::move(fila));
}

const core::Value& numeroEscribible(const orm::Model& registro, const orm::Handle& h, const core::Value& valor,
                                    std::string_view delRegistro) {
  // Only reals are tested, so null and integers pass. The result refers to `valor` itself: a
  // temporary passed in must be copied within the same expression.
  if (valor.isReal() && !std::isfinite(valor.asReal()))
    throw core::UserDataError("El dato «" + registro.label(h) + "» " + std::string(delRegistro) +
                              " no es un número finito");
  return valor;
}

}  // namespace model::filas
