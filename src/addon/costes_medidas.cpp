// The economic values of rebuilt measures, from the host's cost rows or the stored record.
#include "addon/costes_medidas.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "addon/utilidades.hpp"
#include "core/errors.hpp"
#include "hostlib/hostutils.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {

bool esCosteMedida(const core::Value& v) noexcept {
  if (v.isInt()) return v.asInt() >= 0;
  // The finiteness test keeps out a positive infinity, which would pass the comparison with zero;
  // a NaN fails either way.
  return v.isReal() && std::isfinite(v.asReal()) && v.asReal() >= 0.0;
}

// Gives a reference into `datos`, not a copy, so the caller must keep that value alive while it
// uses the rows.
const core::Value& filasCostesTarvo(const core::Value& datos) {
  // The size is tested before item 2 is touched: a list of two items throws here instead of being
  // read past its end.
  if (!(datos.isList() || datos.isTuple()) || datos.items().size() < 3 ||
      !(datos.items()[2].isList() || datos.items()[2].isTuple()))
    throw core::FileError("Los datos económicos de Tarvo no tienen la tabla de costes de las medidas");
  return datos.items()[2];
}

CostesMedida costesMedida(const core::Value& datos, std::string_view nombreConjunto, std::string_view nombreMedida,
                          const CostesGuardados& guardados) {
  // Economic data without a cost table throws here, even when the stored record holds all three
  // values.
  const std::array<core::Value, 3> tarvo =
      OnGetCosteMedida(filasCostesTarvo(datos), std::string(nombreConjunto), std::string(nombreMedida));
  struct Valor {
    const char* etiqueta;
    core::Value guardado;
    double CostesMedida::*destino;
  };
  // The order must match that of the host's values, since one index `k` reads both arrays; a
  // swapped entry would put a cost in the service life without any error.
  const std::array<Valor, 3> valores = {{{"vida útil", guardados.vidaUtil, &CostesMedida::vidaUtil},
                                         {"coste", guardados.costeMedida, &CostesMedida::costeMedida},
                                         {"coste de mantenimiento", guardados.costeMantenimiento,
                                          &CostesMedida::costeMantenimiento}}};
  CostesMedida r;
  // Each value is settled on its own: host values 25, 0 and none with stored 20, 1500 and 30 give
  // 25, 1500 and 30.
  for (std::size_t k = 0; k < valores.size(); ++k) {
    // The host's value stands unless it tests false (no number, zero).
    if (tarvo[k].isNumber() && tarvo[k].asReal() != 0.0) {
      r.*valores[k].destino = tarvo[k].asReal();
      continue;
    }
    // Only a null stored value is an error; a stored zero is accepted as the measure's value.
    if (valores[k].guardado.isNull())
      throw core::FileError("Ni Tarvo ni el registro guardado dan el valor «" + std::string(valores[k].etiqueta) +
                            "» de la medida «" + std::string(nombreMedida) + "» del conjunto «" +
                            std::string(nombreConjunto) + "»");
    r.*valores[k].destino = valores[k].guardado.asReal();
  }
  return r;
}

std::optional<CostesFila> filaDelGrupo(const core::Value& filas, const core::Value& nombreGrupo,
                                       bool porNombreDeConjunto) {
  const core::Value conjunto(tarvo::nombreConjuntoEdificioCompleto(core::hostText(nombreGrupo)));
  const std::optional<hostlib::DatosEconomicos> fila =
      hostlib::getDatosEconomicosMedidas(filas, nombreGrupo, conjunto, true, porNombreDeConjunto);
  if (!fila) return std::nullopt;
  // Filled by position, so the order must stay that of the fields of CostesFila; an empty value
  // stays empty, with no stored one to replace it.
  return CostesFila{(*fila)[0].valor, (*fila)[1].valor, (*fila)[2].valor};
}

}  // namespace addon
