// A maker's measure made the catalogue's solution of another type.
#include <array>
#include <string>

#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"

namespace addon {
namespace {

using model::MedidaMejora;
using M = MedidaFabricante;

// What a template carries of its catalogue solution, by kind. Everything else a measure holds is the
// user's or the set's (its set, elements, chosen products and per-orientation choices, and the
// values a save computes) and stays.
constexpr std::array<const orm::Handle*, 8> kDeLaSolucion{
    &MedidaMejora::nombre, &M::tipoSolucion,        &M::descripcion, &M::ventajas,
    &M::costeUnitario,     &MedidaMejora::vidaUtil, &M::imagen,      &M::url,
};
constexpr std::array<const orm::Handle*, 15> kDeLaSolucionAislamiento{
    &M::nombreMMFinal,
    &MedidaMejora::porExterior,
    &MedidaMejora::nuevoPT1,
    &MedidaMejora::nuevoPT2,
    &MedidaMejora::nuevoPT3,
    &MedidaMejora::nuevoPT4,
    &MedidaMejora::nuevoPT5,
    &MedidaMejora::nuevoPT6,
    &MedidaMejora::nuevoPT7,
    &MedidaMejora::aislaFachada,
    &MedidaMejora::aislaCubierta,
    &MedidaMejora::aislaSuelo,
    &MedidaMejora::aislaVertical,
    &MedidaMejora::aislaHorizontalSuperior,
    &MedidaMejora::aislaHorizontalInferior,
};
constexpr std::array<const orm::Handle*, 4> kDeLaSolucionHueco{&M::descripcionResumen, &M::listadoVidrios,
                                                               &M::listadoMarcos, &M::listadoPreciosSolucionesHuecos};

}  // namespace

void MedidaFabricante::OnCambioSolucion(const std::map<TipoSolucion, MedidaFabricante*>& soluciones,
                                        TipoSolucion tipo) {
  const std::string texto(orm::choiceText(tipo));
  const auto it = soluciones.find(tipo);
  if (it == soluciones.end() || it->second == nullptr)
    throw core::UserDataError("El catálogo no tiene ninguna solución del tipo «" + texto + "»");
  const MedidaFabricante& plantilla = *it->second;
  if (plantilla.esAislamiento() != esAislamiento())
    throw core::InternalError("MedidaFabricante::OnCambioSolucion: la solución «" + texto + "» es de " +
                              std::string(plantilla.className()) + ", la medida de " + std::string(className()));
  const auto copiar = [&](const auto& miembros) {
    for (const orm::Handle* h : miembros) orm::Model::set(*h, plantilla.orm::Model::value(*h));
  };
  copiar(kDeLaSolucion);
  if (esAislamiento())
    copiar(kDeLaSolucionAislamiento);
  else
    copiar(kDeLaSolucionHueco);
  // The insulation's price records name their solution by this id.
  setId(plantilla.id());
}

}  // namespace addon
