// The opaque step panel without windows: the insulation offered and chosen on loading, the thickness
// entries and the thickness read back, the board and finish lists, what the panel shows and the
// hand-over of its choices to the measure.
#include "ui/logica/panel_opaco.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/complemento_fixture.hpp"
#include "support/plantillas_opacas.hpp"

namespace ui {

// A failing entry as the user would read it, with its key.
void PrintTo(const EntradaEspesor& e, std::ostream* os) {
  *os << "(" << (e.espesor ? std::to_string(*e.espesor) : std::string("sin clave")) << ", «" << e.etiqueta << "»)";
}

namespace {

using addon::MedidaFabricante;
using addon::Producto;
using addon::ProductoAcabado;
using addon::ProductoPlaca;
using Nombres = std::vector<std::string>;

// A small catalogue: on "Sate" the insulations A (4, 5, 6 cm, typed thickness allowed), B (5 and
// 8 cm, up to 120) and L (no listed thickness, typed allowed), with the boards P1 and P2 and the
// finishes F1, F2 and F3; on "RellenoCamara" the single insulation C, without board or finish.
class PanelOpacoTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    estado.soluciones = modeltest::plantillasOpacas();
    a = producto("A", {4.0, 5.0, 6.0}, 200.0);
    a->memoria = "Panel rígido";
    b = producto("B", {5.0, 8.0}, 120.0);
    l = producto("L", {}, 200.0);
    c = producto("C", {5.0, 7.0}, 10.0);
    for (const char* n : {"P1", "P2"}) placas.push_back(conNombre<ProductoPlaca>(n));
    for (const char* n : {"F1", "F2", "F3"}) acabados.push_back(conNombre<ProductoAcabado>(n));
    relacion("Sate", a, placas[0], acabados[0]);
    relacion("Sate", a, placas[0], acabados[1]);
    relacion("Sate", a, placas[1], acabados[0]);
    relacion("Sate", a, nullptr, acabados[2]);
    relacion("Sate", b, placas[0], acabados[0]);
    relacion("Sate", b, nullptr, nullptr);
    relacion("Sate", l, nullptr, acabados[2]);
    relacion("RellenoCamara", c, nullptr, nullptr);
  }
  static std::shared_ptr<Producto> producto(const char* nombre, std::vector<double> espesores, double maximo) {
    auto p = std::make_shared<Producto>(nombre, std::move(espesores), 0.035, "");
    p->espesorMaximo = maximo;
    return p;
  }
  template <class P>
  static std::shared_ptr<P> conNombre(const char* nombre) {
    auto p = std::make_shared<P>();
    p->nombre = nombre;
    return p;
  }
  void relacion(const char* tipo, std::shared_ptr<Producto> aislamiento, std::shared_ptr<ProductoPlaca> placa,
                std::shared_ptr<ProductoAcabado> acabado) {
    auto r = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
    r->solucion = core::Value(estado.soluciones.at(orm::choiceOf<addon::TipoSolucion>(tipo).value()));
    r->aislamiento = std::move(aislamiento);
    r->placa = std::move(placa);
    r->acabado = std::move(acabado);
    estado.listadoRelacionEnvolvente.push_back(r);
  }
  // A measure of that type holding those products (null: none).
  MedidaFabricante& medida(const char* tipo, addon::RegistroCatalogo* aislamiento = nullptr,
                           addon::RegistroCatalogo* placa = nullptr, addon::RegistroCatalogo* acabado = nullptr) {
    MedidaFabricante& m = *orm::make<addon::MedidaMejoraAislamientoFabricante>();
    m.OnCambioSolucion(estado.soluciones, orm::choiceOf<addon::TipoSolucion>(tipo).value());
    if (aislamiento) m.set(MedidaFabricante::productoSeleccionado, core::Value(aislamiento));
    if (placa) m.set(MedidaFabricante::placaSeleccionado, core::Value(placa));
    if (acabado) m.set(MedidaFabricante::acabadoSeleccionado, core::Value(acabado));
    return m;
  }
  // The measure's own copy of a catalogue insulation, with its thickness.
  std::shared_ptr<Producto> propio(const std::shared_ptr<Producto>& catalogo, double espesor) {
    auto p = std::make_shared<Producto>(*catalogo);
    p->espesor = espesor;
    propios.push_back(p);
    return p;
  }
  static Nombres claves(const EstadoPanelOpaco& e) {
    Nombres r;
    for (const Par& p : e.espesores) r.push_back(p.clave);
    return r;
  }
  template <class L>
  static Nombres nombres(const L& lista) {
    Nombres r;
    for (const auto& p : lista) r.push_back(p->nombre);
    return r;
  }

  std::shared_ptr<Producto> a, b, l, c;
  std::vector<std::shared_ptr<ProductoPlaca>> placas;
  std::vector<std::shared_ptr<ProductoAcabado>> acabados;
  std::vector<std::shared_ptr<Producto>> propios;
};

// The other form of thickness choices: each listed thickness keyed by its value with its text in
// centimetres, then the user's own entry, whatever the maximum; the product is left as it was.
TEST_F(PanelOpacoTest, TheOtherThicknessChoicesKeyEachThicknessByItsValueAndEndWithTheUsersOwn) {
  using E = std::vector<EntradaEspesor>;
  const EntradaEspesor propia{std::nullopt, "Definido por usuario"};
  const std::shared_ptr<Producto> fino = producto("Fino", {0.00001, 2.5, 12.0}, 200.0);
  struct Caso {
    const char* nombre;
    const Producto& producto;
    E esperadas;
  };
  const Caso casos[] = {
      {"listed, typed allowed", *a, E{{4.0, "4.0 cm"}, {5.0, "5.0 cm"}, {6.0, "6.0 cm"}, propia}},
      // No typed thickness with a maximum of 120, yet the user's own entry is there.
      {"listed, up to 120", *b, E{{5.0, "5.0 cm"}, {8.0, "8.0 cm"}, propia}},
      {"none listed", *l, E{propia}},
      {"small and halves", *fino, E{{0.00001, "1e-05 cm"}, {2.5, "2.5 cm"}, {12.0, "12.0 cm"}, propia}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::vector<double> antes = c.producto.listaEspesores;
    EXPECT_EQ(crearListaChoicesEspesorAislamiento(c.producto), c.esperadas);
    EXPECT_EQ(c.producto.listaEspesores, antes);
  }
}

// Loading a stored thickness: its entry when listed (a thickness computed in metres and back counts
// as its tenth), "Otro" with the thickness typed in when not, and an entry of its own when the
// product neither lists it nor lets the user type it.
TEST_F(PanelOpacoTest, AStoredThicknessIsSelectedAsItsEntryTypedOrKeptAsAnEntryOfItsOwn) {
  const struct {
    const char* nombre;
    std::shared_ptr<Producto>* producto;
    double espesor;
    Nombres claves;
    std::string elegida;
    std::string textoOtro;
    std::optional<double> leido;
  } casos[] = {
      {"listed", &a, 5.0, {"4.0", "5.0", "6.0", "Otro"}, "5.0", "", 5.0},
      {"listed, read from metres", &a, 0.05 * 100.0, {"4.0", "5.0", "6.0", "Otro"}, "5.0", "", 5.0},
      {"typed", &a, 7.0, {"4.0", "5.0", "6.0", "Otro"}, "Otro", "7.0", 7.0},
      {"typed with decimals", &a, 7.5, {"4.0", "5.0", "6.0", "Otro"}, "Otro", "7.5", 7.5},
      // Neither listed nor typeable: kept, so that saving again does not lose it.
      {"kept as its own entry", &b, 7.0, {"5.0", "8.0", "7.0"}, "7.0", "7.0", 7.0},
      {"no listed thickness", &l, 9.0, {"Otro"}, "Otro", "9.0", 9.0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto p = propio(*caso.producto, caso.espesor);
    EstadoPanelOpaco e;
    cargarDatos(e, medida("Sate", p.get()));
    EXPECT_EQ(e.aislamientoSeleccionado, p.get()) << "the measure's own record, not the catalogue's";
    EXPECT_EQ(e.textoAislamiento, (*caso.producto)->nombre);
    EXPECT_EQ(claves(e), caso.claves);
    EXPECT_EQ(e.claveEspesor(), caso.elegida);
    EXPECT_EQ(e.textoOtro, caso.textoOtro);
    EXPECT_EQ(e.otroVisible(), caso.elegida == kClaveOtro);
    EXPECT_EQ(e.getAislamientoSeleccionado(), caso.leido);
  }
  EstadoPanelOpaco e;
  cargarDatos(e, medida("Sate", propio(a, 4.0).get()));
  EXPECT_EQ(e.espesores.back(), (Par{"Otro", "Otro"})) << "the label through the translation";
}

// Which insulation a loaded measure starts with: its own when its name is offered, else the single
// offer, else none; its edit button only when there is more than one offer or none.
TEST_F(PanelOpacoTest, TheLoadedInsulationIsTheMeasuresWhenOfferedElseTheSingleOffer) {
  auto ajena = producto("Otra", {5.0}, 200.0);
  const struct {
    const char* nombre;
    const char* tipo;
    std::shared_ptr<Producto> guardado;
    std::string elegido;
    Nombres claves;
    bool editar;
  } casos[] = {
      {"offered among several", "Sate", a, "A", {"4.0", "5.0", "6.0", "Otro"}, true},
      {"not offered among several", "Sate", ajena, "", {}, true},
      {"none, several offered", "Sate", nullptr, "", {}, true},
      {"none, a single offer: chosen, no thickness", "RellenoCamara", nullptr, "C", {"5.0", "7.0"}, false},
      {"not offered, a single offer", "RellenoCamara", ajena, "C", {"5.0", "7.0"}, false},
      {"nothing offered", "CubiertaExterior", nullptr, "", {}, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EstadoPanelOpaco e;
    cargarDatos(e, medida(caso.tipo, caso.guardado ? propio(caso.guardado, 5.0).get() : nullptr));
    EXPECT_EQ(e.aislamientoSeleccionado ? e.aislamientoSeleccionado->nombre : "", caso.elegido);
    EXPECT_EQ(e.textoAislamiento, caso.elegido);
    EXPECT_EQ(claves(e), caso.claves);
    if (caso.guardado == nullptr || caso.elegido != caso.guardado->nombre) {
      EXPECT_EQ(e.claveEspesor(), "") << "an offer taken selects no thickness";
    }
    EXPECT_EQ(controlViewElementos(e, {}).aislamiento.editar, caso.editar);
  }
  // A single offer that lists no thickness starts on its first entry, "Otro".
  estado.listadoRelacionEnvolvente.clear();
  relacion("RellenoCamara", l, nullptr, nullptr);
  EstadoPanelOpaco e;
  cargarDatos(e, medida("RellenoCamara"));
  EXPECT_EQ(e.claveEspesor(), "Otro");
  EXPECT_TRUE(e.otroVisible());
}

// Only a thickness above 0 and up to the typed maximum (200 cm) reads back, so that no price or
// figure of it is infinite; a decimal comma is accepted.
TEST_F(PanelOpacoTest, ATypedThicknessReadsBackOnlyAboveZeroAndUpToTheMaximum) {
  const struct {
    const char* texto;
    std::optional<double> leido;
  } casos[] = {
      {"4.5", 4.5},           {" 4.5 ", 4.5},          {"45E-1", 4.5},          {"4,5", 4.5},
      {"200", 200.0},         {"200.5", std::nullopt}, {"1e308", std::nullopt}, {"-3", std::nullopt},
      {"0", std::nullopt},    {"nan", std::nullopt},   {"inf", std::nullopt},   {"5 cm", std::nullopt},
      {"", std::nullopt},
  };
  EstadoPanelOpaco e;
  cargarDatos(e, medida("Sate", propio(a, 7.0).get()));
  ASSERT_EQ(e.claveEspesor(), "Otro");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    e.textoOtro = caso.texto;
    EXPECT_EQ(e.getAislamientoSeleccionado(), caso.leido);
  }
  // A listed entry reads as its number whatever the typed field holds; no entry reads as none.
  e.espesorElegido = 0;
  EXPECT_EQ(e.getAislamientoSeleccionado(), 4.0);
  EXPECT_FALSE(e.otroVisible());
  e.espesorElegido = -1;
  EXPECT_EQ(e.getAislamientoSeleccionado(), std::nullopt);
}

// Picking another insulation keeps the thickness chosen so far where the new product allows it.
TEST_F(PanelOpacoTest, AnotherInsulationKeepsTheThicknessWhereItCan) {
  const struct {
    const char* nombre;
    int entrada;  // of A's entries; 3 is "Otro"
    const char* tecleado;
    std::shared_ptr<Producto>* nuevo;
    std::string elegida;
    std::string textoOtro;
  } casos[] = {
      {"listed by both", 1, "", &b, "5.0", ""},
      {"not listed, typeable", 2, "", &l, "Otro", "6.0"},
      // B lists neither 6 nor lets it be typed: nothing is selected.
      {"not listed, not typeable", 2, "", &b, "", "6.0"},
      {"typed, listed by the new one", 3, "8", &b, "8.0", "8"},
      {"typed unreadable", 3, "abc", &a, "", "abc"},
      {"typed unreadable, nothing listed", 3, "abc", &l, "Otro", "abc"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MedidaFabricante& m = medida("Sate");
    EstadoPanelOpaco e;
    cargarDatos(e, m);
    cargarAislamientoSeleccionado(e, m, a.get());
    e.espesorElegido = caso.entrada;
    e.textoOtro = caso.tecleado;
    cargarAislamientoSeleccionado(e, m, caso.nuevo->get());
    EXPECT_EQ(e.aislamientoSeleccionado, caso.nuevo->get());
    EXPECT_EQ(e.textoAislamiento, (*caso.nuevo)->nombre);
    EXPECT_EQ(e.claveEspesor(), caso.elegida);
    EXPECT_EQ(e.textoOtro, caso.textoOtro);
  }
  // An empty confirmation changes nothing.
  MedidaFabricante& m = medida("Sate", propio(a, 5.0).get());
  EstadoPanelOpaco e;
  cargarDatos(e, m);
  cargarAislamientoSeleccionado(e, m, nullptr);
  EXPECT_EQ(e.aislamientoSeleccionado->nombre, "A");
  EXPECT_EQ(e.claveEspesor(), "5.0");
}

// The board and finish lists follow the insulation and the board, each product once in catalogue
// order; a single offer is chosen, a choice is kept by its exact name, and no finish is offered while
// boards are and none is chosen.
TEST_F(PanelOpacoTest, BoardsAndFinishesFollowTheInsulationAndTheBoard) {
  auto p1Guardada = conNombre<ProductoPlaca>("P1");  // another record of the same name
  auto p1Minusculas = conNombre<ProductoPlaca>("p1");
  auto f2Guardado = conNombre<ProductoAcabado>("F2");
  const struct {
    const char* nombre;
    std::shared_ptr<Producto>* aislamiento;
    ProductoPlaca* placa;
    ProductoAcabado* acabado;
    Nombres placas;
    std::string placaElegida;
    Nombres acabados;
    std::string acabadoElegido;
  } casos[] = {
      {"boards offered, none chosen: no finish", &a, nullptr, f2Guardado.get(), {"P1", "P2"}, "", {}, ""},
      {"board kept by name, finish by name",
       &a,
       p1Guardada.get(),
       f2Guardado.get(),
       {"P1", "P2"},
       "P1",
       {"F1", "F2", "F3"},
       "F2"},
      {"names compared exactly", &a, p1Minusculas.get(), nullptr, {"P1", "P2"}, "", {}, ""},
      // B's only board is taken, and with it B's only finish.
      {"a single board and finish are chosen", &b, p1Minusculas.get(), f2Guardado.get(), {"P1"}, "P1", {"F1"}, "F1"},
      {"no board: the board-less finishes", &l, p1Guardada.get(), nullptr, {}, "", {"F3"}, "F3"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EstadoPanelOpaco e;
    MedidaFabricante& m = medida("Sate", propio(*caso.aislamiento, 5.0).get(), caso.placa, caso.acabado);
    cargarDatos(e, m);
    EXPECT_EQ(nombres(e.listadoPlacas), caso.placas);
    EXPECT_EQ(nombres(e.listadoAcabados), caso.acabados);
    EXPECT_EQ(e.placaSeleccionado ? e.placaSeleccionado->nombre : "", caso.placaElegida);
    EXPECT_EQ(e.textoPlaca, caso.placaElegida);
    EXPECT_EQ(e.acabadoSeleccionado ? e.acabadoSeleccionado->nombre : "", caso.acabadoElegido);
    EXPECT_EQ(e.textoAcabado, caso.acabadoElegido);
    if (caso.placa == p1Guardada.get() && e.placaSeleccionado) {
      EXPECT_EQ(e.placaSeleccionado, placas[0].get()) << "the list's record takes the place of the stored one";
    }
  }
}

// Confirming a board rebuilds the finishes for it, keeping a finish of the same name; confirming a
// finish changes no list.
TEST_F(PanelOpacoTest, AConfirmedBoardRebuildsTheFinishesAndAConfirmedFinishNothing) {
  MedidaFabricante& m = medida("Sate", propio(a, 5.0).get());
  EstadoPanelOpaco e;
  cargarDatos(e, m);
  cargarPlacaSeleccionado(e, m, placas[0].get());
  EXPECT_EQ(e.textoPlaca, "P1");
  EXPECT_EQ(nombres(e.listadoAcabados), (Nombres{"F1", "F2", "F3"}));
  EXPECT_EQ(e.acabadoSeleccionado, nullptr);
  cargarAcabadoSeleccionado(e, acabados[0].get());
  EXPECT_EQ(e.textoAcabado, "F1");
  EXPECT_EQ(nombres(e.listadoPlacas), (Nombres{"P1", "P2"}));
  cargarPlacaSeleccionado(e, m, placas[1].get());
  EXPECT_EQ(nombres(e.listadoAcabados), (Nombres{"F1", "F3"})) << "F1 once, at its first place";
  EXPECT_EQ(e.acabadoSeleccionado, acabados[0].get());
  cargarAcabadoSeleccionado(e, acabados[2].get());
  cargarPlacaSeleccionado(e, m, placas[0].get());
  EXPECT_EQ(e.acabadoSeleccionado, acabados[2].get());
  // Another insulation whose boards leave out the chosen one drops board and finish.
  cargarAislamientoSeleccionado(e, m, l.get());
  EXPECT_EQ(e.placaSeleccionado, nullptr);
  EXPECT_EQ(e.acabadoSeleccionado, acabados[2].get()) << "the single board-less finish";
  // An empty confirmation changes nothing.
  cargarPlacaSeleccionado(e, m, nullptr);
  cargarAcabadoSeleccionado(e, nullptr);
  EXPECT_EQ(e.acabadoSeleccionado, acabados[2].get());
}

// The rows and buttons follow the lists' lengths, the more-info buttons a chosen product with a
// description, and each icon slot its own catalogue icon, whose picture is a bare file name found
// in the icons' folder (else the placeholder stays).
TEST_F(PanelOpacoTest, TheViewFollowsTheListsTheChoicesAndTheIcons) {
  modeltest::CarpetaTemporal carpeta;
  std::ofstream(carpeta.ruta() / "termico.png") << "x";
  const auto icono = [](const char* imagen, const char* tip) {
    auto i = std::make_shared<addon::Icono>();
    i->imagen = imagen;
    i->tip = tip;
    return i;
  };
  a->iconos[0] = icono("termico.png", "Térmico");
  a->iconos[2] = icono("falta.png", "Falta");
  a->iconos[3] = icono("../termico.png", "Fuera");
  a->iconos[4] = icono("sub/termico.png", "Carpeta");

  EstadoPanelOpaco vacio;
  VistaPanelOpaco v = controlViewElementos(vacio, carpeta.ruta());
  EXPECT_EQ(v, (VistaPanelOpaco{.aislamiento = {.fila = true, .editar = true},
                                .placa = {.fila = false, .editar = false},
                                .acabado = {.fila = false, .editar = false}}))
      << "a panel never loaded";

  MedidaFabricante& m = medida("Sate", propio(a, 5.0).get());
  EstadoPanelOpaco e;
  cargarDatos(e, m);
  v = controlViewElementos(e, carpeta.ruta());
  EXPECT_TRUE(v.aislamiento.masInfo);
  EXPECT_EQ(v.aislamiento.iconos[0], (IconoVista{carpeta.ruta() / "termico.png", "Térmico"}));
  EXPECT_EQ(v.aislamiento.iconos[1], std::nullopt) << "slots are not packed";
  EXPECT_EQ(v.aislamiento.iconos[2], (IconoVista{std::nullopt, "Falta"}));
  EXPECT_EQ(v.aislamiento.iconos[3], (IconoVista{std::nullopt, "Fuera"}));
  EXPECT_EQ(v.aislamiento.iconos[4], (IconoVista{std::nullopt, "Carpeta"}));
  EXPECT_EQ(v.placa, (FilaVista{.fila = true, .editar = true}));
  EXPECT_EQ(v.acabado, (FilaVista{.fila = false, .editar = false}));

  // B: its single board shows its name with no edit button; a product without description offers
  // no data sheet.
  cargarAislamientoSeleccionado(e, m, b.get());
  e.textoPlaca = "";
  v = controlViewElementos(e, carpeta.ruta());
  EXPECT_FALSE(v.aislamiento.masInfo);
  EXPECT_EQ(v.aislamiento.iconos, (std::array<std::optional<IconoVista>, 5>{}));
  EXPECT_EQ(v.placa, (FilaVista{.fila = true, .editar = false, .masInfo = false}));
  EXPECT_EQ(e.textoPlaca, "P1");
  EXPECT_EQ(v.acabado, (FilaVista{.fila = true, .editar = false}));

  // An empty board list drops a board still chosen.
  e.listadoPlacas.clear();
  v = controlViewElementos(e, carpeta.ruta());
  EXPECT_EQ(e.placaSeleccionado, nullptr);
  EXPECT_FALSE(v.placa.fila);

  // The typed thickness shows only with "Otro".
  cargarAislamientoSeleccionado(e, m, a.get());
  e.espesorElegido = 3;
  EXPECT_TRUE(controlViewElementos(e, carpeta.ruta()).otro);
}

// Continue: the insulation goes into the measure as a copy of its own with the thickness, the
// catalogue's record untouched; the host's layer and the cost follow; an unreadable thickness is
// refused before anything changes.
TEST_F(PanelOpacoTest, TheChoicesReachTheMeasureWithAnOwnCopyOfTheInsulation) {
  estado.listadoPreciosSolucionesAislamiento.push_back([] {
    auto p = std::make_shared<addon::PrecioSolucionAislamiento>();
    p->idSolucion = 5;  // the Sate template's
    p->idAislamiento = 1;
    p->idPlaca = 2;
    p->idAcabado = core::Value();
    p->costeUnitario = 50.0;
    p->costeVariable = 2.0;
    p->limiteCosteUnitarioCosteVariable = 6.0;
    return p;
  }());
  a->id = 1;
  placas[0]->id = 2;
  MedidaFabricante& m = medida("Sate");
  EstadoPanelOpaco e;
  cargarDatos(e, m);
  cargarAislamientoSeleccionado(e, m, a.get());
  cargarPlacaSeleccionado(e, m, placas[0].get());
  e.espesorElegido = 3;
  e.textoOtro = "7,5";
  completarMedidaOpaca(estado, m, e);
  const Producto* elegido = m.aislamientoElegido();
  ASSERT_NE(elegido, nullptr);
  EXPECT_NE(elegido, a.get());
  EXPECT_EQ(elegido->nombre, "A");
  EXPECT_DOUBLE_EQ(elegido->espesor, 7.5);
  EXPECT_DOUBLE_EQ(a->espesor, 0.0) << "the catalogue's record keeps its own";
  ASSERT_EQ(estado.productosPropiosMedidas.size(), 1u);
  EXPECT_EQ(estado.productosPropiosMedidas[0].get(), elegido);
  EXPECT_EQ(m.placaElegida(), placas[0].get());
  EXPECT_EQ(m.acabadoElegido(), nullptr);
  EXPECT_EQ(m.value(model::MedidaMejora::nuevaU), core::Value());
  EXPECT_EQ(m.get(model::MedidaMejora::nuevoEspesor), 7.5);
  EXPECT_EQ(m.get(model::MedidaMejora::conductividadAislamiento), 0.035);
  EXPECT_EQ(m.value(MedidaFabricante::costeUnitario), core::Value(50.0 + 2.0 * 1.5));

  for (const char* texto : {"0", "-3", "nan", "5 cm"}) {
    SCOPED_TRACE(texto);
    e.textoOtro = texto;
    try {
      completarMedidaOpaca(estado, m, e);
      ADD_FAILURE() << "accepted";
    } catch (const core::UserDataError& error) {
      EXPECT_EQ(std::string(error.what()), kEspesorNoValido);
    }
    EXPECT_EQ(m.aislamientoElegido(), elegido);
    EXPECT_EQ(estado.productosPropiosMedidas.size(), 1u);
  }
  // No insulation chosen: the measure holds no product.
  EstadoPanelOpaco sinAislamiento;
  completarMedidaOpaca(estado, m, sinAislamiento);
  EXPECT_EQ(m.aislamientoElegido(), nullptr);
  EXPECT_EQ(m.placaElegida(), nullptr);
}

}  // namespace
}  // namespace ui
