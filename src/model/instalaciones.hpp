// The installations base: `Instalacion`, `EquipoGeneracion`, storage tanks, constant-efficiency equipment.
#pragma once

#include "model/models.hpp"

namespace model {

// What every installation gives the host installation arrays: its host installation row.
class FilaInstalacionTarvo {
 public:
  virtual ~FilaInstalacionTarvo() = default;
  virtual Value exportarAAplicacionTarvo() = 0;
};

// Until the row writer of each installation kind exists, an installation writes back the host row
// it was read from (`datosOriginalTarvo`), the very list.
Value filaOriginalInstalacion(const Model& instalacion);

template <class Base>
class InstalacionMix : public Base, public FilaInstalacionTarvo {
  ORM_LEVEL(Instalacion, Base)

 public:
  using Base::Base;
  Value exportarAAplicacionTarvo() override { return filaOriginalInstalacion(*this); }
};

template <class Base>
class EquipoGeneracionMix : public Base {
  ORM_LEVEL(EquipoGeneracion, Base)

 public:
  using Base::Base;
};

// A hot-water storage tank keeps the host row it was imported from as a plain attribute, not a
// field: a tank made by hand starts with an empty row.
template <class Base>
class DepositoAcumulacionMix : public Base {
  ORM_LEVEL(DepositoAcumulacion, Base)

 public:
  explicit DepositoAcumulacionMix(Init init) : Base(std::move(init)) {
    if (!this->hasPlain("datosOriginalTarvo")) this->set("datosOriginalTarvo", Value::makeList());
  }
};

template <class Base>
class DepositoAcumulacionConocidoMix : public Base {
  ORM_LEVEL(DepositoAcumulacionConocido, Base)

 public:
  using Base::Base;
};

template <class Base>
class DepositoAcumulacionEstimadoMix : public Base {
  ORM_LEVEL(DepositoAcumulacionEstimado, Base)

 public:
  using Base::Base;
};

template <class Base>
class DepositoAcumulacionDefectoMix : public Base {
  ORM_LEVEL(DepositoAcumulacionDefecto, Base)

 public:
  using Base::Base;
};

// Runs after its bases have written the named values, so a `tipo` given at construction does not
// survive: a constant-efficiency generator is of that type until a reader sets the real one.
template <class Base>
class EquipoRendimientoConstanteMix : public Base {
  ORM_LEVEL(EquipoRendimientoConstante, Base)

 public:
  explicit EquipoRendimientoConstanteMix(Init init) : Base(std::move(init)) {
    this->set("modoDefinicion", "Conocido (Ensayado/justificado)");
    this->set("tipo", "Equipo de Rendimiento Constante");
  }
};

// The eight fuels a generator may burn, in the order the host lists them; a new list each call.
Value combustiblesEquipoGeneracion();

ORM_CHAIN_CLASS(Instalacion, InstalacionMix);

ORM_CHAIN_CLASS(EquipoGeneracion, EquipoGeneracionMix);

ORM_CHAIN_CLASS(DepositoAcumulacion, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionConocido, DepositoAcumulacionConocidoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionEstimado, DepositoAcumulacionEstimadoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionDefecto, DepositoAcumulacionDefectoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(EquipoRendimientoConstante, EquipoRendimientoConstanteMix, InstalacionMix, EquipoGeneracionMix);

}  // namespace model
