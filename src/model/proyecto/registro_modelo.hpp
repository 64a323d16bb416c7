// The base of every family of the building model: the members most families share (name, project,
// host row), declared once, and what code holding a record of any family reads of them.
#pragma once

#include <optional>
#include <string>

#include "core/mensaje.hpp"
#include "core/value.hpp"
#include "orm/model.hpp"

namespace model {

class ConjuntoMedidaMejora;
class Proyecto;

// A record of the building model, whatever its family. The members below are declared here once and
// given by each class that has them with its own label and default (`Cerramiento::nombre` names
// this handle); a class may lack any of them (a polygon has no name, a measure no project link).
// Code holding records of mixed families (export problems, listings) reads them here, without
// asking which family a record is of.
class RegistroModelo : public orm::Record<RegistroModelo> {
 public:
  using H = orm::Of<RegistroModelo>;
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  // The host data the record was read from or is written to (a host row, object or path); never in
  // the record's JSON form.
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

  using Record::Record;

  // Each family that has the member answers these from it; the base answers for the families
  // without it.
  // The record's name: none when its class has no name or the record holds none. A host byte text
  // is read as the characters it stands for.
  virtual std::optional<std::string> nombreRegistro() const { return std::nullopt; }
  // The project the record is linked to: null when its class has no such link or it holds none.
  virtual Proyecto* proyectoRegistro() const { return nullptr; }
  // The host data the record holds: null when its class has none or the record holds none.
  virtual core::Value datosTarvoRegistro() const { return core::Value(); }
  // The measure set whose copy of a record of the building the record is (an installation of an
  // installations measure): null for the building's own records and for families without copies.
  virtual const ConjuntoMedidaMejora* conjuntoRegistro() const { return nullptr; }

  // How a line listing records of mixed families names this one: its name, "-" when it has none. A
  // project is "proyecto" (its own name, an improved project's, is not what such lines show).
  virtual std::string nombreEnListados() const;
  // How a message to the user names the record: its family's noun with its article and, for a
  // record of a family the project holds many of, its name ("la zona «Planta baja»"); a record the
  // project holds once by the noun alone ("los datos administrativos", "el proyecto"). The noun is
  // the message's words, translated where the message is shown; the name is shown as it is.
  virtual core::Mensaje nombreParaElUsuario() const { return conNombre(core::traducible("el registro")); }

 protected:
  // `familia` (the family's noun with its article, a text marked core::traducible), then the
  // record's name between «» when it has one.
  core::Mensaje conNombre(const char* familia) const;
  // The members themselves, for a family that has them to answer with.
  std::optional<std::string> nombrePropio() const;
  Proyecto* proyectoPropio() const;
  core::Value datosTarvoPropios() const;
};

}  // namespace model
