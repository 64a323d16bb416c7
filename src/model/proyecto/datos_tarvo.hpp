// The steps the project's data records share to read and write the host's rows through their
// tables: every cell converted before any member is set, and every member written through its
// column, with messages naming the member.
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/proyecto/filas_tarvo.hpp"

namespace model::datosTarvo {

// Members and the values read for them, not yet set.
using Leidos = std::vector<std::pair<const orm::Handle*, core::Value>>;

// Takes and converts the table's cells of `celdas` into `leidos`. A missing position is a FileError
// naming the row kind and the position; a cell its reading refuses is a UserDataError naming the
// member ("El dato «Superficie (m²)» debe ser un número y es «abc»").
void tomar(Leidos& leidos, const orm::Model& registro, const core::List& celdas, std::span<const filas::Columna> tabla,
           std::string_view tipoFila);
// Sets what `tomar` took.
void poner(orm::Model& registro, Leidos& leidos);

// One member through its column's writing; a text the host's code page cannot hold is a
// UserDataError naming the member.
core::Value escrita(const orm::Model& registro, const filas::Columna& columna);
// Writes the table's members into their positions of `fila`; a position beyond the row is an
// InternalError naming the class and member.
void escribirEn(core::List& fila, const orm::Model& registro, std::span<const filas::Columna> tabla);

// A postcode: a host text read as text; written as DatosAdministrativos::codigoPostalEscrito gives
// it, as a host text.
extern const filas::Conversion kCodigoPostal;

// The general row's column of `miembro` (a DatosGenerales member); one the row does not hold is an
// InternalError naming the member.
const filas::Columna& columnaGenerales(const orm::Handle& miembro);

}  // namespace model::datosTarvo
