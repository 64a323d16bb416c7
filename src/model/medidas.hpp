// Improvement-measure sets of a project and the measures inside them.
#pragma once

#include "model/models.hpp"
#include "model/proyecto.hpp"

namespace model {

// Classes whose construction takes no named values: any name given is refused before the record
// is numbered, as a call with an unexpected keyword argument is.
Init sinValoresNombrados(Init init);

// A measure set of a project. Besides its fields it carries `conjuntoTarvo`, the host measure
// group it stands for (null until one is given).
// The emissions and primary energy of a set's rated improved building with their letters
// ("emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"), taken from the set's results
// record `resultados`; throws core::AttributeError while the set has none.
Value diccResultadosConjunto(const Model& conjunto);

template <class Base>
class ConjuntoMedidaMejoraMix : public Base {
  ORM_LEVEL(ConjuntoMedidaMejora, Base)

 public:
  explicit ConjuntoMedidaMejoraMix(Init init) : Base(std::move(init)) {
    if (!this->hasPlain("conjuntoTarvo")) this->set("conjuntoTarvo", Value());
  }

  // What a project description holds of the set's envelope and installations: nothing yet.
  Value getDiccParaJson_datosEnvolvente() const { return Value::makeList(); }
  Value getDiccParaJson_datosInstalaciones() const { return Value::makeList(); }
  Value getDiccParaJson_datosResultados() const { return diccResultadosConjunto(*this); }
};

// Every measure-set class derives from this level.
using ConjuntoMedidaMejoraBase = ConjuntoMedidaMejoraMix<orm::Model>;

template <class Base>
class ConjuntoMedidaMejoraEdificioCompletoMix : public Base {
  ORM_LEVEL(ConjuntoMedidaMejoraEdificioCompleto, Base)

 public:
  using Base::Base;
};

// One measure of a set. Besides its fields it carries `datosOriginalTarvo`, the host measure record
// it stands for (null until one is given).
template <class Base>
class MedidaMejoraMix : public Base {
  ORM_LEVEL(MedidaMejora, Base)

 public:
  explicit MedidaMejoraMix(Init init) : Base(std::move(init)) {
    if (!this->hasPlain("datosOriginalTarvo")) this->set("datosOriginalTarvo", Value());
  }
};

template <class Base>
class MedidaMejoraAislamientoMix : public Base {
  ORM_LEVEL(MedidaMejoraAislamiento, Base)

 public:
  using Base::Base;
};

template <class Base>
class MedidaMejoraHuecoMix : public Base {
  ORM_LEVEL(MedidaMejoraHueco, Base)

 public:
  using Base::Base;
};

template <class Base>
class MedidaMejoraPTMix : public Base {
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
    this->set("nombre", "Edificio completo");
  }
};

// The new installations of a set; they point to it through their link `medida`.
template <class Base>
class MedidaMejoraInstalacionesMix : public Base {
  ORM_LEVEL(MedidaMejoraInstalaciones, Base)

 public:
  explicit MedidaMejoraInstalacionesMix(Init init) : Base(sinValoresNombrados(std::move(init))) {
    this->set("nombre", "Nuevas Instalaciones");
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
