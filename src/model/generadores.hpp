// Heat and cold generators: boilers, heat pumps, Joule-effect equipment and electric boilers.
#pragma once

#include "model/bombas_calor_documentos.hpp"
#include "model/calderas_documentos.hpp"
#include "model/efecto_joule.hpp"
#include "model/generadores_documentos.hpp"
#include "model/instalaciones.hpp"

namespace model {

// What the estimated modes of every generator kind share: their seasonal efficiency comes from the
// host's seasonal-efficiency function, given the project's climate and use, the generator's
// services, mode, type and fuel, and the data of its mode.
namespace generadores {
// The host's seasonal efficiency (per cent) for the generator and its mode's data; what the host
// raises reaches the caller.
Value calculoPropiedadesTermicas(const Model& generador, const orm::Kwargs& datosModo);

// The estimated boiler's and the curve boiler's data for the host's function.
orm::Kwargs datosCalderaEstimada(const Model& caldera);
orm::Kwargs datosCalderaCurva(const Model& caldera);
// A boiler's seasonal efficiency for a service: the host's one value for hot water and for
// heating when covered, the empty text otherwise and always for cooling.
Value rendEstCaldera(const Model& caldera, Servicio servicio, orm::Kwargs (*datosModo)(const Model&));

// The host-row tails of the estimated and the curve boiler, and their readers (which first take
// the generator type from the row).
Value colaCalderaEstimada(const Model& caldera);
void importarColaCalderaEstimada(Model& caldera);
Value colaCalderaCurva(const Model& caldera);
void importarColaCalderaCurva(Model& caldera);

// The estimated and the curve heat pump's data for the host's function, and the curve heat pump's
// ten coefficients a0..a3, b0..b5 as texts.
orm::Kwargs datosBombaEstimada(const Model& bomba);
orm::Kwargs datosBombaCurva(const Model& bomba);
Value curvaBomba(const Model& bomba);
// A heat pump's seasonal efficiency for a service: none when not covered; the estimated one takes
// its service's item of the host's answer, the curve one the whole answer.
Value rendEstBombaEstimada(const Model& bomba, Servicio servicio);
Value rendEstBombaCurva(const Model& bomba, Servicio servicio);

// The heat pumps' host-row tails and their readers (which first take the generator type from the
// row); the known heat pump's tail is the constant-efficiency one.
Value colaBombaEstimada(const Model& bomba);
void importarColaBombaEstimada(Model& bomba);
Value colaBombaCurva(const Model& bomba);
void importarColaBombaCurva(Model& bomba);
void importarColaBombaConocida(Model& bomba);

// The generator class a host installation row stands for, by its generator kind (position 3), fuel
// (position 4) and definition mode (position 6); null for a row no class reads.
const orm::ClassInfo* claseDeFilaTarvo(const Value& tipo, const Value& combustible, const Value& modo);

// The named numeric values of the curve boiler, of the estimated heat pump (nominal efficiencies of
// covered services only, and the staging fractions) and of the curve heat pump, as numbers.
void construirCalderaCurva(Model& caldera, const orm::Kwargs& kw);
void construirBombaEstimada(Model& bomba, const orm::Kwargs& kw);
void construirBombaCurva(Model& bomba, const orm::Kwargs& kw);
}  // namespace generadores

// Each class stores its fixed values after the classes behind it in its lookup order have stored
// theirs, so the class nearest the front has the last word (a known Joule-effect generator ends
// with the type "Efecto Joule", not the constant-efficiency type).

template <class Base>
class CalderaMix : public Base {
  ORM_LEVEL(Caldera, Base)

 public:
  using Base::Base;
  std::string repr() const override { return instalaciones::textoRendimientoConstante(*this); }
};

// The members of CalderaEstimada, by handle.
struct CalderaEstimadaCampos {
  static constexpr orm::Real potencia{"potencia"};
  static constexpr orm::TextChoice estadoCaldera{"estadoCaldera"};
  static constexpr orm::Real Bcomb{"Bcomb"};
  static constexpr orm::Real rendCombustion{"rendCombustion"};
  static constexpr orm::Real fraccionPotenciaTotalAportada{"fraccionPotenciaTotalAportada"};
  static constexpr orm::Real fraccionPotenciaEntra{"fraccionPotenciaEntra"};
  // Seasonal efficiencies from the host, per cent; the empty text for a service not covered.
  static constexpr orm::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr orm::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr orm::Computed<core::Value> rendEstRef{"rendEstRef"};
};

// The members of CalderaConocida, by handle: a power only the exchange documents carry.
struct CalderaConocidaCampos {
  static constexpr orm::Real potencia{"potencia"};
};

// The documents of a boiler of mode M: its element and, but for the curve boiler, which has none,
// its gbXML loop, the power read from the mode's own member.
template <ModoElementoCaldera M>
class DocumentosCaldera : public generadores_documentos::DocumentosGenerador {
 public:
  std::string idDocumentos() const override { return idCaldera(caldera(), M); }
  void escribirQuenta(core::xml::Element& elementoPadre, const std::string& id) const override {
    exportarCalderaAXML(caldera(), elementoPadre, M, id);
  }
  void escribirGbXML([[maybe_unused]] core::xml::Element& elementoPadre, [[maybe_unused]] const std::string& id,
                     [[maybe_unused]] generadores_documentos::IdsDocumentos& ids) const override {
    if constexpr (M == ModoElementoCaldera::Estimada)
      exportarCalderaAGbXML(caldera(), elementoPadre, &CalderaEstimadaCampos::potencia,
                            ids.reserva(idLazoCaldera(caldera(), "ApproximatedBoiler")), id);
    else if constexpr (M == ModoElementoCaldera::Conocida)
      exportarCalderaAGbXML(caldera(), elementoPadre, &CalderaConocidaCampos::potencia,
                            ids.reserva(idLazoCaldera(caldera(), "KnownBoiler")), id);
  }

 private:
  const orm::Model& caldera() const { return *orm::recordOf(this); }
};

template <class Base>
class CalderaEstimadaMix : public Base,
                           public CalderaEstimadaCampos,
                           public DocumentosCaldera<ModoElementoCaldera::Estimada> {
  ORM_LEVEL(CalderaEstimada, Base)

 public:
  explicit CalderaEstimadaMix(Init init) : Base(std::move(init)) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado según Instalación");
  }

  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const { return generadores::datosCalderaEstimada(*this); }
  Value calculoPropiedadesTermicas() const {
    return generadores::calculoPropiedadesTermicas(*this, getDatosConcretosCalculoPropiedadesTermicas());
  }
  Value rendEst(Servicio servicio) const override {
    return generadores::rendEstCaldera(*this, servicio, &generadores::datosCalderaEstimada);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return generadores::colaCalderaEstimada(*this);
  }
  void importarDeTarvoDatosConcretos() override { generadores::importarColaCalderaEstimada(*this); }
  void importarDesdeQuentaATarvo(ContextoImportacion& ctx, const core::xml::Element& elemento) {
    generadores_documentos::importarCalderaEstimada(ctx, *this, elemento);
  }
};

// A known boiler's tail holds one efficiency per service it covers, by its service code.
template <class Base>
class CalderaConocidaMix : public Base,
                           public CalderaConocidaCampos,
                           public DocumentosCaldera<ModoElementoCaldera::Conocida> {
  ORM_LEVEL(CalderaConocida, Base)

 public:
  using Base::Base;
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return instalaciones::colaPorCodigo(*this); }
  void importarDeTarvoDatosConcretos() override { instalaciones::importarColaPorCodigo(*this); }
  void importarDesdeQuentaATarvo(ContextoImportacion& ctx, const core::xml::Element& elemento) {
    generadores_documentos::importarCalderaConocida(ctx, *this, elemento);
  }
};

// The members of CalderaEstimadaPorCurva, by handle.
struct CalderaEstimadaPorCurvaCampos {
  static constexpr orm::Real potencia{"potencia"};
  static constexpr orm::Real rendNominal{"rendNominal"};
  static constexpr orm::Real factorCargaParcialMinimo{"factorCargaParcialMinimo"};
  static constexpr orm::Real factorCargaParcialMaximo{"factorCargaParcialMaximo"};
  static constexpr orm::Real c1{"c1"};
  static constexpr orm::Real c2{"c2"};
  static constexpr orm::Real c3{"c3"};
  static constexpr orm::Real c4{"c4"};
  static constexpr orm::Real temperaturaMinimaImpulsionAgua{"temperaturaMinimaImpulsionAgua"};
  static constexpr orm::Real temperaturaMaximaImpulsionAgua{"temperaturaMaximaImpulsionAgua"};
  static constexpr orm::Real temperaturaSalidaAgua{"temperaturaSalidaAgua"};
  // Seasonal efficiencies from the host, per cent; the empty text for a service not covered.
  static constexpr orm::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr orm::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr orm::Computed<core::Value> rendEstRef{"rendEstRef"};
};

template <class Base>
class CalderaEstimadaPorCurvaMix : public Base,
                                   public CalderaEstimadaPorCurvaCampos,
                                   public DocumentosCaldera<ModoElementoCaldera::Curva> {
  ORM_LEVEL(CalderaEstimadaPorCurva, Base)

 public:
  // The base receives a copy of the named values: the numeric ones are read again as numbers.
  explicit CalderaEstimadaPorCurvaMix(Init init) : Base(init) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado según curva de rendimiento");
    generadores::construirCalderaCurva(*this, init.kw);
  }

  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const { return generadores::datosCalderaCurva(*this); }
  Value calculoPropiedadesTermicas() const {
    return generadores::calculoPropiedadesTermicas(*this, getDatosConcretosCalculoPropiedadesTermicas());
  }
  Value rendEst(Servicio servicio) const override {
    return generadores::rendEstCaldera(*this, servicio, &generadores::datosCalderaCurva);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return generadores::colaCalderaCurva(*this); }
  void importarDeTarvoDatosConcretos() override { generadores::importarColaCalderaCurva(*this); }
};

// The members of BombaDeCalor, by handle: the seasonal efficiencies as ratios (COP for hot water
// and heating, EER for cooling), none for a service not covered.
struct BombaDeCalorCampos {
  static constexpr orm::Computed<core::Value> copACS{"copACS"};
  static constexpr orm::Computed<core::Value> copCal{"copCal"};
  static constexpr orm::Computed<core::Value> eerRef{"eerRef"};
};

template <class Base>
class BombaDeCalorMix : public Base, public BombaDeCalorCampos {
  ORM_LEVEL(BombaDeCalor, Base)

 public:
  using Base::Base;
};

// The members of BombaDeCalorEstimada, by handle.
struct BombaDeCalorEstimadaCampos {
  static constexpr orm::Real rendNominalACS{"rendNominalACS"};
  static constexpr orm::Real rendNominalCal{"rendNominalCal"};
  static constexpr orm::Real rendNominalRef{"rendNominalRef"};
  static constexpr orm::TextChoice antiguedad{"antiguedad"};
  static constexpr orm::Bool existenVariosGeneradores{"existenVariosGeneradores"};
  static constexpr orm::Real fraccionPotenciaAportada{"fraccionPotenciaAportada"};
  static constexpr orm::Real fraccionPotenciaEntra{"fraccionPotenciaEntra"};
  static constexpr orm::TextChoice tipoBombaDeCalor{"tipoBombaDeCalor"};
  // Seasonal efficiencies from the host, per cent; none for a service not covered.
  static constexpr orm::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr orm::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr orm::Computed<core::Value> rendEstRef{"rendEstRef"};
};

template <class Base>
class BombaDeCalorEstimadaMix : public Base,
                                public BombaDeCalorEstimadaCampos,
                                public generadores_documentos::DocumentosGenerador {
  ORM_LEVEL(BombaDeCalorEstimada, Base)

 public:
  // The base receives a copy of the named values: the numeric ones are read again as numbers.
  explicit BombaDeCalorEstimadaMix(Init init) : Base(init) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado según Instalación");
    generadores::construirBombaEstimada(*this, init.kw);
  }

  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const { return generadores::datosBombaEstimada(*this); }
  Value rendEst(Servicio servicio) const override { return generadores::rendEstBombaEstimada(*this, servicio); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return generadores::colaBombaEstimada(*this); }
  void importarDeTarvoDatosConcretos() override { generadores::importarColaBombaEstimada(*this); }
  void importarDesdeQuentaATarvo(ContextoImportacion& ctx, const core::xml::Element& elemento) {
    generadores_documentos::importarBombaDeCalorEstimada(ctx, *this, elemento);
  }
  std::string idDocumentos() const override { return idBombaEstimada(*this); }
  void escribirQuenta(core::xml::Element& elementoPadre, const std::string& id) const override {
    exportarBombaEstimadaAXML(*this, elementoPadre, id);
  }
  // The loop asks for its equipment's id: both are document ids, so the loop's takes a suffix.
  void escribirGbXML(core::xml::Element& elementoPadre, const std::string& id,
                     generadores_documentos::IdsDocumentos& ids) const override {
    exportarBombaEstimadaAGbXML(*this, elementoPadre, ids.reserva(id), id);
  }
};

// The documents of a heat pump known by test or given by curve: the one element id they all share,
// the same Quenta element, and no gbXML loop (only the estimated heat pump has one).
class DocumentosBombaSinLazo : public generadores_documentos::DocumentosGenerador {
 public:
  std::string idDocumentos() const override { return kIdBombaDocumento; }
  void escribirQuenta(core::xml::Element& elementoPadre, const std::string& id) const override {
    exportarBombaAXML(*orm::recordOf(this), elementoPadre, id);
  }
  void escribirGbXML(core::xml::Element&, const std::string&, generadores_documentos::IdsDocumentos&) const override {}
};

template <class Base>
class BombaDeCalorConocidaMix : public Base, public DocumentosBombaSinLazo {
  ORM_LEVEL(BombaDeCalorConocida, Base)

 public:
  using Base::Base;
  void importarDeTarvoDatosConcretos() override { generadores::importarColaBombaConocida(*this); }
};

// The members of BombaDeCalorEstimadaPorCurva, by handle.
struct BombaDeCalorEstimadaPorCurvaCampos {
  static constexpr orm::Real potencia{"potencia"};
  static constexpr orm::Real rendNominal{"rendNominal"};
  static constexpr orm::Real temperatura{"temperatura"};
  static constexpr orm::Real factorCargaParcialMinimo{"factorCargaParcialMinimo"};
  static constexpr orm::Real factorCargaParcialMaximo{"factorCargaParcialMaximo"};
  static constexpr orm::Real a0{"a0"};
  static constexpr orm::Real a1{"a1"};
  static constexpr orm::Real a2{"a2"};
  static constexpr orm::Real a3{"a3"};
  static constexpr orm::Real b0{"b0"};
  static constexpr orm::Real b1{"b1"};
  static constexpr orm::Real b2{"b2"};
  static constexpr orm::Real b3{"b3"};
  static constexpr orm::Real b4{"b4"};
  static constexpr orm::Real b5{"b5"};
  static constexpr orm::TextChoice tipoBombaDeCalor{"tipoBombaDeCalor"};
  // Seasonal efficiencies from the host, per cent; none for a service not covered.
  static constexpr orm::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr orm::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr orm::Computed<core::Value> rendEstRef{"rendEstRef"};
};

template <class Base>
class BombaDeCalorEstimadaPorCurvaMix : public Base,
                                        public BombaDeCalorEstimadaPorCurvaCampos,
                                        public DocumentosBombaSinLazo {
  ORM_LEVEL(BombaDeCalorEstimadaPorCurva, Base)

 public:
  explicit BombaDeCalorEstimadaPorCurvaMix(Init init) : Base(init) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado según curva de rendimiento");
    generadores::construirBombaCurva(*this, init.kw);
  }

  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const { return generadores::datosBombaCurva(*this); }
  Value getArrayCurvaRendimiento() const { return generadores::curvaBomba(*this); }
  Value rendEst(Servicio servicio) const override { return generadores::rendEstBombaCurva(*this, servicio); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return generadores::colaBombaCurva(*this); }
  void importarDeTarvoDatosConcretos() override { generadores::importarColaBombaCurva(*this); }
};

// A Joule-effect generator is of type "Efecto Joule" whatever mode or named value says otherwise.
template <class Base>
class EfectoJouleMix : public Base {
  ORM_LEVEL(EfectoJoule, Base)

 public:
  explicit EfectoJouleMix(Init init) : Base(std::move(init)) {
    this->set(EquipoGeneracionCampos::tipo, "Efecto Joule");
  }
};

template <class Base>
class EfectoJouleEstimadaMix : public Base, public EfectoJouleEstimadaCampos {
  ORM_LEVEL(EfectoJouleEstimada, Base)

 public:
  explicit EfectoJouleEstimadaMix(Init init) : Base(std::move(init)) {
    this->set(EquipoGeneracionCampos::tipo, "Efecto Joule");
    this->set(InstalacionCampos::modoDefinicion, "Estimado según Instalación");
  }

  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const { return efectoJoule::datosCalculo(*this); }
  Value calculoPropiedadesTermicas() const {
    return generadores::calculoPropiedadesTermicas(*this, getDatosConcretosCalculoPropiedadesTermicas());
  }
  Value rendEst(Servicio servicio) const override { return efectoJoule::rendEst(*this, servicio); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return efectoJoule::cola(*this); }
  void importarDeTarvoDatosConcretos() override { efectoJoule::importarCola(*this); }
  void exportarAXML(core::xml::Element& elementoPadre) const { efectoJoule::exportarAXML(*this, elementoPadre); }
  void exportarAGbXML(core::xml::Element& elementoPadre) const { efectoJoule::exportarAGbXML(*this, elementoPadre); }
};

// The known mode has no records in the exchange documents: it writes nothing there, so that the
// rest of the project's documents stay whole.
template <class Base>
class EfectoJouleConocidaMix : public Base {
  ORM_LEVEL(EfectoJouleConocida, Base)

 public:
  using Base::Base;
  void exportarAXML(core::xml::Element&) const {}
  void exportarAGbXML(core::xml::Element&) const {}
};

template <class Base>
class CalderaElectricaMix : public Base {
  ORM_LEVEL(CalderaElectrica, Base)

 public:
  using Base::Base;
};

// An electric boiler reads its boiler type from the host row, then the tail of its Joule mode.
template <class Base>
class CalderaElectricaEstimadaMix : public Base {
  ORM_LEVEL(CalderaElectricaEstimada, Base)

 public:
  using Base::Base;
  void importarDeTarvoDatosConcretos() override {
    efectoJoule::importarTipoDeFila(*this);
    Base::importarDeTarvoDatosConcretos();
  }
};

template <class Base>
class CalderaElectricaConocidaMix : public Base {
  ORM_LEVEL(CalderaElectricaConocida, Base)

 public:
  using Base::Base;
  void importarDeTarvoDatosConcretos() override {
    efectoJoule::importarTipoDeFila(*this);
    Base::importarDeTarvoDatosConcretos();
  }
};

// The kind classes stand first in their modes' lookup orders, so their fuel declaration replaces
// the generic one of `EquipoGeneracion` (boilers leave that to each mode).
ORM_CHAIN_CLASS(Caldera, CalderaMix);

ORM_CHAIN_CLASS(CalderaEstimada, CalderaEstimadaMix, CalderaMix, InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(CalderaConocida, CalderaConocidaMix, CalderaMix, EquipoRendimientoConstanteMix, InstalacionMix,
                EquipoGeneracionMix);

ORM_CHAIN_CLASS(CalderaEstimadaPorCurva, CalderaEstimadaPorCurvaMix, CalderaMix, InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(BombaDeCalor, BombaDeCalorMix);

ORM_CHAIN_CLASS(BombaDeCalorEstimada, BombaDeCalorEstimadaMix, BombaDeCalorMix, InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(BombaDeCalorConocida, BombaDeCalorConocidaMix, BombaDeCalorMix, EquipoRendimientoConstanteMix,
                InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(BombaDeCalorEstimadaPorCurva, BombaDeCalorEstimadaPorCurvaMix, BombaDeCalorMix, InstalacionMix,
                EquipoGeneracionMix);

ORM_CHAIN_CLASS(EfectoJoule, EfectoJouleMix);

ORM_CHAIN_CLASS(EfectoJouleEstimada, EfectoJouleEstimadaMix, EfectoJouleMix, InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(EfectoJouleConocida, EfectoJouleConocidaMix, EfectoJouleMix, EquipoRendimientoConstanteMix,
                InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(CalderaElectrica, CalderaElectricaMix);

ORM_CHAIN_CLASS(CalderaElectricaEstimada, CalderaElectricaEstimadaMix, CalderaElectricaMix, EfectoJouleEstimadaMix,
                EfectoJouleMix, InstalacionMix, EquipoGeneracionMix);

ORM_CHAIN_CLASS(CalderaElectricaConocida, CalderaElectricaConocidaMix, CalderaElectricaMix, EfectoJouleConocidaMix,
                EfectoJouleMix, EquipoRendimientoConstanteMix, InstalacionMix, EquipoGeneracionMix);

}  // namespace model
