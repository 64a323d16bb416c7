// The plain parts of the outside modules' interfaces: calendar means, set-point rows, the climate
// table's columns and the reading of the host's initial building data.
#include "iso52016/motores.hpp"

#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "iso52016/horas.hpp"

namespace iso52016 {
namespace {

constexpr std::string_view kDatosIniciales = "datosIniciales";

const core::Value& miembro(const core::Value& objeto, std::string_view nombre) {
  if (!objeto.isObject() || !objeto.object().has(nombre))
    throw core::FileError("Falta el dato «" + std::string(nombre) + "» de Tarvo", std::string(kDatosIniciales));
  return objeto.object().get(nombre);
}

std::string texto(const core::Value& objeto, std::string_view nombre) {
  const core::Value& v = miembro(objeto, nombre);
  if (v.isText()) return v.text();
  if (v.isBytes()) return v.bytesData();
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un texto: «" + core::hostText(v) + "»",
                        std::string(kDatosIniciales));
}

double numero(const core::Value& objeto, std::string_view nombre) {
  const core::Value& v = miembro(objeto, nombre);
  if (v.isInt() || v.isReal()) return v.asReal();
  if (v.isText() || v.isBytes())
    if (auto x = core::num::parseDecimal(v.isText() ? v.text() : v.bytesData())) return *x;
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un número: «" + core::hostText(v) + "»",
                        std::string(kDatosIniciales));
}

}  // namespace

Mensuales Calendario::getValoresMediosMensuales() const {
  Mensuales medias{};
  std::size_t hora = 0;
  for (std::size_t mes = 0; mes < horasMes.size(); ++mes) {
    double suma = 0.0;
    std::size_t n = 0;
    for (std::size_t h = 0; h < horasMes[mes] && hora < valores.size(); ++h, ++hora, ++n) suma += valores[hora];
    medias[mes] = n > 0 ? suma / static_cast<double>(n) : 0.0;
  }
  return medias;
}

void CalendarioConsigna::escribe(const Consigna& fila) {
  temperaturaConsigna = fila.temperaturaConsigna;
  temperaturaReducida = fila.temperaturaReducida;
  numeroHorasDiariosReduccionDuranteLaNoche = fila.numeroHorasDiariosReduccionDuranteLaNoche;
  numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = fila.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana;
  if (fila.numeroHorasDiariosReduccionDuranteElDia)
    numeroHorasDiariosReduccionDuranteElDia = *fila.numeroHorasDiariosReduccionDuranteElDia;
  if (fila.numeroHorasSemanalesReduccionDuranteElFinDeSemana)
    numeroHorasSemanalesReduccionDuranteElFinDeSemana = *fila.numeroHorasSemanalesReduccionDuranteElFinDeSemana;
}

std::optional<std::size_t> columnaRadiacion(std::string_view orientacionHoraria) {
  for (std::size_t i = 0; i < kColumnasRadiacion.size(); ++i)
    if (kColumnasRadiacion[i] == orientacionHoraria) return i;
  return std::nullopt;
}

DatosIniciales leeDatosIniciales(const core::Value& datosIniciales) {
  DatosIniciales d;
  d.tipoEdificio = texto(datosIniciales, "tipoEdificio");
  d.altura = numero(datosIniciales, "altura");
  d.area = numero(datosIniciales, "area");
  d.inerciaParticionesInteriores = numero(datosIniciales, "inerciaParticionesInteriores");
  d.zonaHE1 = texto(datosIniciales, "zonaHE1");
  d.zonaHE1PeninsularOExtrapeninsular = texto(datosIniciales, "zonaHE1PeninsularOExtrapeninsular");
  return d;
}

}  // namespace iso52016
