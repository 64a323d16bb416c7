// What a measure set changes: for each element of its project, the set's measures that change it
// and its counterpart in the set's improved building. One value of the set, worked out once when
// the set's measures, its project or its improved building change, and read by every figure that
// asks which elements the set renovates.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/proyecto/medidas.hpp"

namespace model::conjuntos {

// One element of the set's project and what the set does to it.
template <class E>
struct CambioElemento {
  E* elemento = nullptr;
  // Its counterpart in the set's improved building (the one pairing, emparejaElementos); null
  // while the set has none, or when none of its elements is this one's.
  E* homologo = nullptr;
  // The set's measures that change it, each once, in the order of the set's measures: those that
  // name it (a maker's measure), those whose host record reaches it, and for a set that compares
  // its buildings element by element, its measures when the element is renovated.
  std::vector<MedidaMejora*> medidas;
  // Whether the set renovates it: a measure of the set changes it, or (a set that decides by
  // counterpart, porElementos) its counterpart's transmittance is lower than its own. An element in contact with
  // another building never is: it loses no heat, and the renovated share leaves it out.
  bool rehabilitado = false;
};
using CambioCerramiento = CambioElemento<Cerramiento>;
using CambioHueco = CambioElemento<Hueco>;

class CambiosConjunto {
 public:
  // The project's opaque elements and openings, each once, in the project's order.
  const std::vector<CambioCerramiento>& cerramientos() const noexcept { return cerramientos_; }
  const std::vector<CambioHueco>& huecos() const noexcept { return huecos_; }

  // The entry of an element of the set's project, or of its improved building (the entry whose
  // counterpart it is); null for an element of neither, or one without counterpart.
  const CambioCerramiento* de(const Cerramiento& elemento) const;
  const CambioHueco* de(const Hueco& hueco) const;
  // Whether the set renovates the element (of its project, or its counterpart in the improved
  // building).
  bool rehabilita(const Cerramiento& elemento) const;
  bool rehabilita(const Hueco& hueco) const;
  // Whether that measure of the set changes the element.
  bool cambiaCon(const MedidaMejora& medida, const Cerramiento& elemento) const;
  bool cambiaCon(const MedidaMejora& medida, const Hueco& hueco) const;
  // The project's elements the measure changes, in the project's order.
  std::vector<Cerramiento*> cerramientosDe(const MedidaMejora& medida) const;
  std::vector<Hueco*> huecosDe(const MedidaMejora& medida) const;
  // The renovated elements, each once, in the project's order.
  std::vector<Cerramiento*> cerramientosRehabilitados() const;
  std::vector<Hueco*> huecosRehabilitados() const;

  // The improved building paired with, or null.
  const Proyecto* mejorado() const noexcept { return mejorado_; }
  // The improved building's elements that are no project element's counterpart, in its order.
  const std::vector<Cerramiento*>& cerramientosMejoradosSinHomologo() const noexcept { return cerramientosSueltos_; }
  const std::vector<Hueco*>& huecosMejoradosSinHomologo() const noexcept { return huecosSueltos_; }
  // The names of the elements the pairing could not tell apart (Emparejamiento::ambiguos), each
  // once: none of them has a counterpart.
  const std::vector<std::string>& ambiguos() const noexcept { return ambiguos_; }
  // Whether the set decides by counterpart: a whole-building set, and a set that holds no measure
  // of its own once it has an improved building. Which elements it renovates is then only known
  // where every element could be told apart, and an element without counterpart is not renovated
  // (nothing shows what was done to it).
  bool porElementos() const noexcept { return porElementos_; }
  // A set that holds no measure of its own (a premium set, whose measures the host keeps) leaves
  // its improved building's rows as its host group gives them: they are not the project's.
  bool segunElGrupo() const noexcept { return segunElGrupo_; }

  // Worked out from the set as it is now. UserDataError when the set decides by counterpart and an
  // element or its counterpart lacks its transmittance.
  static CambiosConjunto de(const ConjuntoMedidaMejora& conjunto);

  // What the value was worked out from, compared whole to tell whether it still holds: the
  // records' numbers in the store (never taken again by another record), the names, and what
  // decides what a measure reaches. Made in one walk, linear in the set's and projects' elements.
  struct Huella {
    std::vector<std::uint64_t> numeros;
    std::vector<std::string> textos;
    friend bool operator==(const Huella&, const Huella&) = default;
  };
  static Huella huellaDe(const ConjuntoMedidaMejora& conjunto);
  const Huella& huella() const noexcept { return huella_; }

 private:
  friend class model::ConjuntoMedidaMejora;
  static CambiosConjunto de(const ConjuntoMedidaMejora& conjunto, Huella huella);

  std::vector<CambioCerramiento> cerramientos_;
  std::vector<CambioHueco> huecos_;
  // An element of the project or of the improved building to its entry.
  std::unordered_map<const Cerramiento*, std::size_t> indiceCerramientos_;
  std::unordered_map<const Hueco*, std::size_t> indiceHuecos_;
  std::vector<Cerramiento*> cerramientosSueltos_;
  std::vector<Hueco*> huecosSueltos_;
  std::vector<std::string> ambiguos_;
  const Proyecto* mejorado_ = nullptr;
  bool porElementos_ = false;
  bool segunElGrupo_ = false;
  Huella huella_;
};

// Refuses a figure of the set's renovated elements that cannot be known: a whole-building set's
// without its improved building (conjuntos::proyectoMejorado), and, of a set that decides by
// counterpart, while some of its elements could not be told apart (a UserDataError naming the set
// and the elements, exigeDistinguibles). Nothing for a set that decides by its measures.
void exigeRehabilitadosConocidos(const CambiosConjunto& cambios, const ConjuntoMedidaMejora& conjunto);

// m²: what an element adds to a set's renovated area: an opaque element its net area (its gross
// one when the net cannot be read), an opening its area.
double superficieRehabilitada(const Cerramiento& elemento);
double superficieRehabilitada(const Hueco& hueco);

}  // namespace model::conjuntos
