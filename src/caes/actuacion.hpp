// The energy-savings action record, joined one-to-one to an improvement-measure set, and the
// declaration of the savings-certificate module.
#pragma once

#include <string>
#include <string_view>

#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"

namespace caes {

class Ficha;

inline constexpr std::string_view kModulePath = "Norvane.librerias.interfazTarvo_v23443.caes.savingscerts";

// A savings action; a measure set has at most one, reached as the set's `actuacion`.
class Actuacion : public orm::Record<Actuacion> {
  ORM_SCHEMA(Actuacion)

 public:
  using H = orm::Of<Actuacion>;
  // Either kind of measure set: the plain one and the whole-building one.
  static constexpr H::Link<model::ConjuntoMedidaMejora> conjunto{"conjunto"};
  // Dates the user gives; while unset, the action's creation time stands for both.
  static constexpr H::Date fechaInicio{"fechaInicio"};
  static constexpr H::Date fechaFin{"fechaFin"};
  static constexpr H::Real idEnServidor{"idEnServidor"};
  // The local time at which the action was made, "%Y-%m-%d %H:%M:%S".
  static constexpr H::Text momentoCreacion{"momentoCreacion"};
  static constexpr H::Related<Ficha> fichas{"fichas"};
  // The sum over the sheets, skipping those without figures (refused by the server): 0.0 when
  // none has them.
  static constexpr H::Computed<double> ahorroEnergetico{"ahorroEnergetico"};
  static constexpr H::Computed<double> ahorroEconomico{"ahorroEconomico"};

  explicit Actuacion(orm::Init init);
  static void schema(orm::ClassBuilder& b);

  // The action's set; UserDataError when none is linked.
  model::ConjuntoMedidaMejora& conjuntoDeMedidas() const;
  // A set's base project; UserDataError when it has none.
  static model::Proyecto& proyectoDe(const model::ConjuntoMedidaMejora& c);

  // The building data every submission of the action carries. UserDataError when the project has
  // no administrative data or no cadastral reference.
  core::Value get_dict_datos() const;
  // The sheets of the action, in the order they were attached.
  std::vector<Ficha*> listaFichas() const;

  // Chooses the sheets that fit the action's set, attaches them and computes their inputs. A run
  // replaces the sheets of an earlier run.
  void calculo();
  void calculoResidencial();
  void calculoTerciario();

 private:
  double totalEnergetico() const;
  double totalEconomico() const;
};

// A date as the server reads it, "%Y-%m-%d %H:%M:%S"; a date has the time 00:00:00.
std::string textoFecha(const core::Date& d);
// The JSON text of a value as every request carries it: four blanks per level, "," between items,
// ": " after keys, and ASCII only (other characters as \u escapes).
std::string textoJson(const core::Value& v);

// Loads the building model, then declares the savings-certificate classes once; later calls do
// nothing.
void declareActuacion();

}  // namespace caes
