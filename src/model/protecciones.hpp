// The solar protections of an opening: awning, overhang, reveal, given correctors, slats and light well.
#pragma once

#include "model/models.hpp"

namespace model {

template <class Base>
class ToldoMix : public Base {
  ORM_LEVEL(Toldo, Base)

 public:
  using Base::Base;
};

template <class Base>
class VoladizoMix : public Base {
  ORM_LEVEL(Voladizo, Base)

 public:
  using Base::Base;
};

template <class Base>
class RetranqueoMix : public Base {
  ORM_LEVEL(Retranqueo, Base)

 public:
  using Base::Base;
};

template <class Base>
class OtroElementoCorrectorSolarMix : public Base {
  ORM_LEVEL(OtroElementoCorrectorSolar, Base)

 public:
  using Base::Base;
};

template <class Base>
class LamasHorizontalesMix : public Base {
  ORM_LEVEL(LamasHorizontales, Base)

 public:
  using Base::Base;
};

template <class Base>
class LamasVerticalesMix : public Base {
  ORM_LEVEL(LamasVerticales, Base)

 public:
  using Base::Base;
};

template <class Base>
class LucernarioMix : public Base {
  ORM_LEVEL(Lucernario, Base)

 public:
  using Base::Base;
};

// An awning in front of an opening.
ORM_CHAIN_CLASS(Toldo, ToldoMix);

// An overhang above an opening.
ORM_CHAIN_CLASS(Voladizo, VoladizoMix);

// The reveal of an opening set back in its wall.
ORM_CHAIN_CLASS(Retranqueo, RetranqueoMix);

// Any other solar-correction element, given by its winter and summer correction factors.
ORM_CHAIN_CLASS(OtroElementoCorrectorSolar, OtroElementoCorrectorSolarMix);

// Horizontal slats in front of an opening.
ORM_CHAIN_CLASS(LamasHorizontales, LamasHorizontalesMix);

// Vertical slats in front of an opening.
ORM_CHAIN_CLASS(LamasVerticales, LamasVerticalesMix);

// The light well of a skylight.
ORM_CHAIN_CLASS(Lucernario, LucernarioMix);

}  // namespace model
