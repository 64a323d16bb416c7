// Improvement-measure sets of a project and the measures inside them.
#pragma once

#include <array>

#include "model/models.hpp"
#include "model/proyecto.hpp"

namespace model {

// Classes whose construction takes no named values: any name given is a core::TypeError raised
// before the record is numbered.
Init sinValoresNombrados(Init init);

// The emissions and primary energy of a set's rated improved building with their letters
// ("emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"), taken from the set's results
// record `resultados`; UserDataError while the set has not been rated.
Value diccResultadosConjunto(const Model& conjunto);

// The members of ConjuntoMedidaMejora, by handle. Measures and openings are of many classes whose
// C++ chains share no base but the record itself.
struct ConjuntoMedidaMejoraCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<Proyecto> proyectoMejorado{"proyectoMejorado"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Text caracteristicas{"caracteristicas"};
  static constexpr orm::Text otrosDatos{"otrosDatos"};
  static constexpr orm::Related<orm::Model> medidas{"medidas"};
  static constexpr orm::Related<FamiliaHueco> huecos{"huecos"};
  // The energy-savings action of the set, a record of the savings-certificate module.
  static constexpr orm::RelatedOne<orm::Model> actuacion{"actuacion"};
  // The host measure group the set stands for, and the rating of the set.
  static constexpr orm::Any conjuntoTarvo{"conjuntoTarvo"};
  static constexpr orm::Any resultados{"resultados"};
};

// A measure set of a project. Besides its fields it carries `conjuntoTarvo`, the host measure
// group it stands for (null until one is given).
template <class Base>
class ConjuntoMedidaMejoraMix : public Base, public ConjuntoMedidaMejoraCampos {
  ORM_LEVEL(ConjuntoMedidaMejora, Base)

 public:
  explicit ConjuntoMedidaMejoraMix(Init init) : Base(std::move(init)) {
    if (!this->holds(ConjuntoMedidaMejoraCampos::conjuntoTarvo))
      this->set(ConjuntoMedidaMejoraCampos::conjuntoTarvo, Value());
  }

  // What a project description holds of the set's envelope and installations: nothing yet.
  Value getDiccParaJson_datosEnvolvente() const { return Value::makeList(); }
  Value getDiccParaJson_datosInstalaciones() const { return Value::makeList(); }
  Value getDiccParaJson_datosResultados() const { return diccResultadosConjunto(*this); }
};

// Every measure-set class derives from this level.
using ConjuntoMedidaMejoraBase = ConjuntoMedidaMejoraMix<orm::Model>;

// The members of ConjuntoMedidaMejoraEdificioCompleto, by handle.
struct ConjuntoMedidaMejoraEdificioCompletoCampos {
  static constexpr orm::Text ruta{"ruta"};
};

template <class Base>
class ConjuntoMedidaMejoraEdificioCompletoMix : public Base, public ConjuntoMedidaMejoraEdificioCompletoCampos {
  ORM_LEVEL(ConjuntoMedidaMejoraEdificioCompleto, Base)

 public:
  using Base::Base;
};

// The members of MedidaMejora, by handle.
struct MedidaMejoraCampos : DatosTarvoCampos {
  static constexpr orm::Link<ConjuntoMedidaMejoraBase> conjunto{"conjunto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real inversion{"inversion"};
  static constexpr orm::Real vidaUtil{"vidaUtil"};
  static constexpr orm::Real costeMantenimiento{"costeMantenimiento"};
};

// One measure of a set. Besides its fields it carries `datosOriginalTarvo`, the host measure record
// it stands for (null until one is given).
template <class Base>
class MedidaMejoraMix : public Base, public MedidaMejoraCampos {
  ORM_LEVEL(MedidaMejora, Base)

 public:
  explicit MedidaMejoraMix(Init init) : Base(std::move(init)) {
    if (!this->holds(MedidaMejoraCampos::datosOriginalTarvo))
      this->set(MedidaMejoraCampos::datosOriginalTarvo, Value());
  }
};

// The members of MedidaMejoraAislamiento, by handle.
struct MedidaMejoraAislamientoCampos {
  static constexpr orm::Real nuevaU{"nuevaU"};
  static constexpr orm::Real nuevoEspesor{"nuevoEspesor"};
  static constexpr orm::Real conductividadAislamiento{"conductividadAislamiento"};
  static constexpr orm::Bool aislaFachada{"aislaFachada"};
  static constexpr orm::Bool aislaCubierta{"aislaCubierta"};
  static constexpr orm::Bool aislaSuelo{"aislaSuelo"};
  static constexpr orm::Bool aislaVertical{"aislaVertical"};
  static constexpr orm::Bool aislaHorizontalInferior{"aislaHorizontalInferior"};
  static constexpr orm::Bool aislaHorizontalSuperior{"aislaHorizontalSuperior"};
  static constexpr orm::Bool porExterior{"porExterior"};
  static constexpr orm::Real nuevoPT1{"nuevoPT1"};
  static constexpr orm::Real nuevoPT2{"nuevoPT2"};
  static constexpr orm::Real nuevoPT3{"nuevoPT3"};
  static constexpr orm::Real nuevoPT4{"nuevoPT4"};
  static constexpr orm::Real nuevoPT5{"nuevoPT5"};
  static constexpr orm::Real nuevoPT6{"nuevoPT6"};
  static constexpr orm::Real nuevoPT7{"nuevoPT7"};
  static constexpr std::array<const orm::Real*, 7> nuevosPT{&nuevoPT1, &nuevoPT2, &nuevoPT3, &nuevoPT4,
                                                            &nuevoPT5, &nuevoPT6, &nuevoPT7};
};

template <class Base>
class MedidaMejoraAislamientoMix : public Base, public MedidaMejoraAislamientoCampos {
  ORM_LEVEL(MedidaMejoraAislamiento, Base)

 public:
  using Base::Base;
};

// The members of MedidaMejoraHueco, by handle.
struct MedidaMejoraHuecoCampos {
  static constexpr orm::Bool UvidrioRadio{"UvidrioRadio"};
  static constexpr orm::Real nuevaUvidrio{"nuevaUvidrio"};
  static constexpr orm::Real nuevoFS{"nuevoFS"};
  static constexpr orm::Bool huecosNorteCheck{"huecosNorteCheck"};
  static constexpr orm::Bool huecosNOCheck{"huecosNOCheck"};
  static constexpr orm::Bool huecosNECheck{"huecosNECheck"};
  static constexpr orm::Bool huecosSurCheck{"huecosSurCheck"};
  static constexpr orm::Bool huecosSOCheck{"huecosSOCheck"};
  static constexpr orm::Bool huecosSECheck{"huecosSECheck"};
  static constexpr orm::Bool huecosOesteCheck{"huecosOesteCheck"};
  static constexpr orm::Bool huecosEsteCheck{"huecosEsteCheck"};
  static constexpr orm::Bool huecosLucernariosCheck{"huecosLucernariosCheck"};
  static constexpr orm::Bool propiedadesVidrioCheck{"propiedadesVidrioCheck"};
  static constexpr orm::TextChoice libreriaVidriosChoice{"libreriaVidriosChoice"};
  static constexpr orm::Bool claseVentanasRadio{"claseVentanasRadio"};
  static constexpr orm::TextChoice claseVentanasChoice{"claseVentanasChoice"};
  static constexpr orm::Bool permeabilidadCheck{"permeabilidadCheck"};
  static constexpr orm::Bool permeabilidadRadio{"permeabilidadRadio"};
  static constexpr orm::Any permeabilidadChoice{"permeabilidadChoice"};
  static constexpr orm::Real permeabilidadAire{"permeabilidadAire"};
  static constexpr orm::Bool porcentajeMarcoCheck{"porcentajeMarcoCheck"};
  static constexpr orm::Real porcentajeMarco{"porcentajeMarco"};
  static constexpr orm::Bool propiedadesMarcoCheck{"propiedadesMarcoCheck"};
  static constexpr orm::Bool UmarcoRadio{"UmarcoRadio"};
  static constexpr orm::Real nuevaUmarco{"nuevaUmarco"};
  static constexpr orm::TextChoice libreriaMarcosChoice{"libreriaMarcosChoice"};
  static constexpr orm::Bool tieneDobleVentanaCheck{"tieneDobleVentanaCheck"};
  static constexpr orm::TextChoice tipoDobleVentanaChoice{"tipoDobleVentanaChoice"};
  static constexpr orm::Bool dipositivosProteccionCheck{"dipositivosProteccionCheck"};
};

template <class Base>
class MedidaMejoraHuecoMix : public Base, public MedidaMejoraHuecoCampos {
  ORM_LEVEL(MedidaMejoraHueco, Base)

 public:
  using Base::Base;
};

// The members of MedidaMejoraPT, by handle.
struct MedidaMejoraPTCampos {
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::Real transmitanciaPilarEnFachada{"transmitanciaPilarEnFachada"};
  static constexpr orm::Real transmitanciaPilarEnEsquina{"transmitanciaPilarEnEsquina"};
  static constexpr orm::Real transmitanciaContornoDeHueco{"transmitanciaContornoDeHueco"};
  static constexpr orm::Real transmitanciaCajaDePersiana{"transmitanciaCajaDePersiana"};
  static constexpr orm::Real transmitanciaFachadaConForjado{"transmitanciaFachadaConForjado"};
  static constexpr orm::Real transmitanciaFachadaConVoladizo{"transmitanciaFachadaConVoladizo"};
  static constexpr orm::Real transmitanciaFachadaConCubierta{"transmitanciaFachadaConCubierta"};
  static constexpr orm::Real transmitanciaFachadaConSueloAire{"transmitanciaFachadaConSueloAire"};
  static constexpr orm::Real transmitanciaFachadaConSolera{"transmitanciaFachadaConSolera"};
};

template <class Base>
class MedidaMejoraPTMix : public Base, public MedidaMejoraPTCampos {
  ORM_LEVEL(MedidaMejoraPT, Base)

 public:
  using Base::Base;
};

// The one measure of a whole-building set; its link to the set is written after construction.
template <class Base>
class MedidaMejoraEdificioCompletoMix : public Base {
  ORM_LEVEL(MedidaMejoraEdificioCompleto, Base)

 public:
  explicit MedidaMejoraEdificioCompletoMix(Init init) : Base(sinValoresNombrados(std::move(init))) {
    this->set(MedidaMejoraCampos::nombre, "Edificio completo");
  }
};

// The members of MedidaMejoraInstalaciones, by handle.
struct MedidaMejoraInstalacionesCampos {
  static constexpr orm::Related<FamiliaInstalacion> instalaciones{"instalaciones"};
};

// The new installations of a set; they point to it through their link `medida`.
template <class Base>
class MedidaMejoraInstalacionesMix : public Base, public MedidaMejoraInstalacionesCampos {
  ORM_LEVEL(MedidaMejoraInstalaciones, Base)

 public:
  explicit MedidaMejoraInstalacionesMix(Init init) : Base(sinValoresNombrados(std::move(init))) {
    this->set(MedidaMejoraCampos::nombre, "Nuevas Instalaciones");
  }
};

ORM_CHAIN_CLASS(ConjuntoMedidaMejora, ConjuntoMedidaMejoraMix);

ORM_CHAIN_CLASS(ConjuntoMedidaMejoraEdificioCompleto, ConjuntoMedidaMejoraEdificioCompletoMix, ConjuntoMedidaMejoraMix);

ORM_CHAIN_CLASS(MedidaMejora, MedidaMejoraMix);

ORM_CHAIN_CLASS(MedidaMejoraAislamiento, MedidaMejoraAislamientoMix, MedidaMejoraMix);

ORM_CHAIN_CLASS(MedidaMejoraHueco, MedidaMejoraHuecoMix, MedidaMejoraMix);

ORM_CHAIN_CLASS(MedidaMejoraPT, MedidaMejoraPTMix, MedidaMejoraMix);

ORM_CHAIN_CLASS(MedidaMejoraEdificioCompleto, MedidaMejoraEdificioCompletoMix, MedidaMejoraMix);

// Lookup order: MedidaMejoraInstalaciones, MedidaMejora, InstalacionesAuxiliar, Model.
ORM_CHAIN_CLASS(MedidaMejoraInstalaciones, MedidaMejoraInstalacionesMix, MedidaMejoraMix, InstalacionesAuxiliarMix);

}  // namespace model
