// A set's whole life in real windows, from the main window on the sample house: named in the
// new-set wizard, given a facade and an openings measure through step 1, the facade step, the
// opaque step 3 and the openings' steps, listed and rated on a fresh step 0, trimmed by a deletion,
// and handed back to the host on the main window's close; a set named longer than a file name may
// be goes the same road. Pictures: NV_CAPTURAS_DIR/recorrido.png, step 0 with both measures and the
// set's result, and recorrido_nombre_largo.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "contestador.hpp"
#include "core/escritura.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard2_huecos.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;
using core::Value;
using prueba::abiertas;
using prueba::Contestador;
using prueba::continuar;
using prueba::procesar;
using prueba::pulsar;
using prueba::unico;
using prueba::vivo;

constexpr const char* kNombreConjunto = "Fachada y ventanas Norvane";

class RecorridoTest : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    MuestraComplementoTest::SetUp();
    // The real hand-back on close: every set to the host stand-in.
    principal = frame::create(nullptr, "Norvane");
    procesar();
  }
  void TearDown() override {
    prueba::cerrarTodas();
    MuestraComplementoTest::TearDown();
  }

  // A project's opaque elements' known U, by name (of those that have one).
  static std::map<std::string, Value> uDeLosCerramientos(const model::Proyecto* proyecto) {
    std::map<std::string, Value> r;
    for (model::Cerramiento* e : proyecto->related(model::Proyecto::cerramientos))
      if (const auto u = e->tryGet(model::Cerramiento::uConocida.name()))
        r[core::toText(e->value(model::Cerramiento::nombre))] = *u;
    return r;
  }

  // What step 0 kept of a set's element named so (the sample's names are its elements' own); null
  // when it kept nothing.
  const addon::ValoresElemento* guardados(const addon::ConjuntoComplemento& c, const std::string& nombre) const {
    const auto conjunto = estado.valoresAnteriores.find(&c);
    if (conjunto == estado.valoresAnteriores.end()) return nullptr;
    for (const auto& [elemento, valores] : conjunto->second)
      if (core::toText(elemento->value(model::Cerramiento::nombre.name())) == nombre) return &valores;
    return nullptr;
  }
  // The known U step 0 kept of a set's element before its measures; null when it kept none.
  Value anterior(const addon::ConjuntoComplemento& c, const std::string& nombre) const {
    const addon::ValoresElemento* valores = guardados(c, nombre);
    if (!valores) return Value();
    const auto u = valores->valores.find(&model::Cerramiento::uConocida);
    return u == valores->valores.end() ? Value() : Value(u->second);
  }

  // The new-set wizard, from the main tab's button, names a set and opens step 0 on it.
  Startflow* definirConjunto(const std::string& nombre) {
    pulsar(principal->homeview->pestanaPpal->buttonDefinirMM);
    Startflow_NuevoConjunto* asistente = unico<Startflow_NuevoConjunto>();
    if (asistente == nullptr) return nullptr;
    asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
    continuar(asistente);
    return unico<Startflow>();
  }

  // The facade step, open after step 1: insulation from outside, the catalogue's single insulation
  // with its board and finish on every wall of the set's project, and its first thickness.
  static void fachadaPorElExterior() {
    Facadeflow* fachada = unico<Facadeflow>();
    ASSERT_NE(fachada, nullptr);
    fachada->panel->checkBoxSate->SetValue(true);
    procesar();
    continuar(fachada);
    Wizard3_Opacos* opaco = unico<Wizard3_Opacos>();
    ASSERT_NE(opaco, nullptr);
    EXPECT_FALSE(opaco->panelEspecifico().elementosElegidos().empty());
    auto* panelOpaco = dynamic_cast<PanelOpaco*>(&opaco->panelEspecifico());
    ASSERT_NE(panelOpaco, nullptr);
    panelOpaco->cmAislamientoChoice->SetSelection(0);
    continuar(opaco);
    EXPECT_FALSE(vivo(fachada));
  }

  FrameFabricante* principal = nullptr;
};

TEST_F(RecorridoTest, ANewSetGetsWallsAndOpeningsIsRatedLosesOneAndIsHandedBack) {
  const addon::ConjuntoComplemento& otro = conjunto("Instalaciones");
  const resultados::ResultadoMM otroAntes = resultados::resultadoMM(otro, estado.proyectoAuxiliar);
  const Value edificio = estado.objDatosEdificioOriginal;
  // The sets' project (the building before the measures) and the working project.
  const model::Proyecto* proyectoConjuntos = proyectoDeConjuntos(estado);
  ASSERT_NE(proyectoConjuntos, nullptr);
  const std::map<std::string, Value> uAntes = uDeLosCerramientos(proyectoConjuntos);
  const std::map<std::string, Value> uTrabajoAntes = uDeLosCerramientos(estado.proyecto);
  const std::size_t conjuntos = estado.listadoConjuntosMM.size();

  // The new-set wizard names the set and opens step 0 on it, empty.
  Startflow* paso0 = definirConjunto(kNombreConjunto);
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 0);
  auto* c = addon::comoConjuntoComplemento(estado.conjunto);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value(model::ConjuntoMedidaMejora::nombre), Value(kNombreConjunto));
  EXPECT_EQ(c->parent(model::ConjuntoMedidaMejora::proyecto), proyectoConjuntos) << "the steps read its elements";

  {
    // No box shows on the whole walk: a box would be answered with Cancel and fail here.
    Contestador sinCajas;
    pulsar(paso0->panelCuerpo->buttonAnadirMM);
    Elementflow* paso1 = unico<Elementflow>();
    ASSERT_NE(paso1, nullptr);
    EXPECT_TRUE(esModal(paso1));
    paso1->panel->checkBoxMuros->SetValue(true);
    paso1->panel->checkBoxHuecos->SetValue(true);
    procesar();
    continuar(paso1);

    fachadaPorElExterior();

    // The sample house is a dwelling: the openings go through the residential step 2.
    Wizard2_Huecos* paso2 = unico<Wizard2_Huecos>();
    ASSERT_NE(paso2, nullptr);
    EXPECT_TRUE(paso2->creandoMedida);
    continuar(paso2);
    Glazingflow* huecos = unico<Glazingflow>();
    ASSERT_NE(huecos, nullptr);
    EXPECT_TRUE(esModal(huecos));
    // One glass and frame for all orientations, each taken in the product picker where the row offers
    // a choice, and an airtightness class.
    const ControlesFilaHuecos& todas = huecos->panelEspecifico()->controles.at("Todas");
    for (Imagebutton* editar : {todas.editarVidrioButton, todas.editarMarcoButton}) {
      if (!editar->IsShown()) continue;
      pulsar(editar);
      WizardSeleccionProducto* selector = unico<WizardSeleccionProducto>();
      ASSERT_NE(selector, nullptr);
      selector->listadoProductos->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      continuar(selector);
    }
    todas.estanqueidadChoice->SetStringSelection("Clase 4");
    continuar(huecos);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
    for (const wxWindow* w : {static_cast<wxWindow*>(paso0), static_cast<wxWindow*>(paso1),
                              static_cast<wxWindow*>(paso2), static_cast<wxWindow*>(huecos)})
      EXPECT_FALSE(vivo(w)) << w->GetLabel().utf8_string();
  }

  // A fresh step 0 lists both measures, insulation first, and shows the set rated as a
  // whole-building set, its renovated building written beside the sample house.
  Startflow* nuevo = unico<Startflow>();
  ASSERT_NE(nuevo, nullptr);
  EXPECT_TRUE(esModal(nuevo));
  Setlistpage* p = nuevo->panelCuerpo;
  EXPECT_EQ(estado.conjunto, c);
  ASSERT_EQ(p->list_ctrl->filas(), 2);
  ASSERT_EQ(c->medidasConjuntoAislamiento().size(), 1u);
  ASSERT_EQ(c->medidasConjuntoHuecos().size(), 1u);
  const MedidaFabricante* sate = addon::comoMedidaFabricante(c->medidasConjuntoAislamiento().front());
  ASSERT_NE(sate, nullptr);
  EXPECT_EQ(core::toText(sate->value(MedidaFabricante::tipoSolucion)), "Sate");
  EXPECT_EQ(p->diccionarioListado.at(0), sate);
  EXPECT_EQ(p->diccionarioListado.at(1), c->medidasConjuntoHuecos().front());
  EXPECT_NE(dynamic_cast<Outcomeview*>(p->panelResultado), nullptr);
  EXPECT_FALSE(p->resultado.vacio);
  EXPECT_TRUE(p->resultado.hayMedidasFabricante);
  EXPECT_EQ(p->resultado.clase, resultados::ClaseConjunto::EdificioCompleto);
  const std::filesystem::path archivo = core::toText(c->value(addon::ConjuntoComplemento::rutaEdificioRehabilitado));
  EXPECT_EQ(archivo.filename(), std::string(kNombreConjunto) + ".tarvo");
  EXPECT_TRUE(std::filesystem::exists(archivo));
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(nuevo), "recorrido.png"));

  // The facade measure's walls and the values step 0 kept of them: the building's before it.
  const Value elementos = sate->value(MedidaFabricante::elementos);
  ASSERT_TRUE(elementos.isList());
  ASSERT_FALSE(elementos.items().empty());
  ASSERT_TRUE(estado.valoresAnteriores.contains(c));
  std::vector<model::Cerramiento*> muros;
  for (const Value& e : elementos.items()) {
    auto* muro = dynamic_cast<model::Cerramiento*>(e.record());
    ASSERT_NE(muro, nullptr);
    muros.push_back(muro);
    const std::string nombre = core::toText(muro->value(model::Cerramiento::nombre));
    ASSERT_NE(guardados(*c, nombre), nullptr) << nombre;
    EXPECT_EQ(anterior(*c, nombre), uAntes.contains(nombre) ? uAntes.at(nombre) : Value()) << nombre;
  }
  EXPECT_EQ(uDeLosCerramientos(proyectoConjuntos), uAntes) << "the rating leaves the sets' project as it was";

  // Deleting the facade measure: the walls hold their previous values, the set is rated again on
  // the openings alone, and neither the other set's rating nor the base building moves.
  {
    Contestador contestador({wxID_YES});
    pulsar(p->list_ctrl->celdas[0][4]);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaEliminarMedida);
  }
  Startflow* trasBorrar = unico<Startflow>();
  ASSERT_NE(trasBorrar, nullptr);
  EXPECT_NE(trasBorrar, nuevo);
  ASSERT_EQ(trasBorrar->panelCuerpo->list_ctrl->filas(), 1);
  EXPECT_TRUE(c->medidasConjuntoAislamiento().empty());
  EXPECT_EQ(c->medidasConjuntoHuecos().size(), 1u);
  for (model::Cerramiento* muro : muros) {
    const std::string nombre = core::toText(muro->value(model::Cerramiento::nombre));
    EXPECT_EQ(muro->tryGet(model::Cerramiento::uConocida.name()).value_or(Value()), anterior(*c, nombre)) << nombre;
  }
  EXPECT_EQ(uDeLosCerramientos(proyectoConjuntos), uAntes);
  EXPECT_EQ(uDeLosCerramientos(estado.proyecto), uTrabajoAntes);
  EXPECT_TRUE(trasBorrar->panelCuerpo->resultado.hayMedidasFabricante);
  EXPECT_EQ(estado.objDatosEdificioOriginal, edificio);
  const resultados::ResultadoMM otroDespues = resultados::resultadoMM(otro, estado.proyectoAuxiliar);
  EXPECT_EQ(otroDespues.notaEmisGlobales, otroAntes.notaEmisGlobales);
  EXPECT_EQ(otroDespues.inversion.valor, otroAntes.inversion.valor);

  // Continue stores the new set; the main window's close, answered Yes, hands it to the host,
  // which rates its renovated-building file.
  continuar(trasBorrar);
  EXPECT_TRUE(abiertas<Startflow>().empty());
  ASSERT_EQ(estado.listadoConjuntosMM.size(), conjuntos + 1);
  EXPECT_EQ(estado.listadoConjuntosMM.back(), c);
  {
    Contestador contestador({wxID_YES});
    principal->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaSalir);
  }
  EXPECT_FALSE(vivo(principal));
  // The host names a whole-building group by its file.
  bool entregado = false;
  for (const Value& g : host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
    if (!g.isObject() || !g.object().has(tarvo::atributosGrupo::kMejoras)) continue;
    const Value mejoras = g.object().get(tarvo::atributosGrupo::kMejoras);
    if (!(mejoras.isText() || mejoras.isBytes()) || core::hostText(mejoras) != archivo.string()) continue;
    entregado = true;
    EXPECT_EQ(core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)), archivo.filename().string());
    EXPECT_TRUE(g.object().has(tarvo::atributosGrupo::kDatosNuevoEdificio)) << "rated from its file";
  }
  EXPECT_TRUE(entregado);
}

// A set named as a certifier may (the name longer than a file name may be): its walls given through
// the steps, it is rated on step 0 without a box, from a renovated building whose file name the
// write can make, and the main window's close hands it to the host, which rates that file.
TEST_F(RecorridoTest, ASetNamedLongerThanAFileNameIsRatedAndHandedBack) {
  std::string nombre;
  for (int k = 0; k < 10; ++k) nombre += "Rehabilitación integral de la vivienda ";
  Startflow* paso0 = definirConjunto(nombre);
  ASSERT_NE(paso0, nullptr);
  auto* c = addon::comoConjuntoComplemento(estado.conjunto);
  ASSERT_NE(c, nullptr);
  {
    Contestador sinCajas;
    pulsar(paso0->panelCuerpo->buttonAnadirMM);
    Elementflow* paso1 = unico<Elementflow>();
    ASSERT_NE(paso1, nullptr);
    paso1->panel->checkBoxMuros->SetValue(true);
    procesar();
    continuar(paso1);
    fachadaPorElExterior();
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  Startflow* nuevo = unico<Startflow>();
  ASSERT_NE(nuevo, nullptr);
  EXPECT_NE(dynamic_cast<Outcomeview*>(nuevo->panelCuerpo->panelResultado), nullptr);
  EXPECT_FALSE(nuevo->panelCuerpo->resultado.sinCalificar);
  EXPECT_TRUE(nuevo->panelCuerpo->resultado.notaEmisGlobales.has_value());
  const std::filesystem::path archivo = core::toText(c->value(addon::ConjuntoComplemento::rutaEdificioRehabilitado));
  EXPECT_TRUE(std::filesystem::is_regular_file(archivo));
  EXPECT_LE(archivo.filename().string().size(), core::kLargoMaximoNombreEscrito);
  EXPECT_TRUE(nombre.starts_with(archivo.stem().string()));
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(nuevo), "recorrido_nombre_largo.png"));

  continuar(nuevo);
  {
    Contestador contestador({wxID_YES});
    principal->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u) << contestador.vistas.back().mensaje;
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaSalir);
  }
  EXPECT_FALSE(vivo(principal));
  bool entregado = false;
  for (const Value& g : host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
    if (!g.isObject() || core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)) != nombre + ".tarvo") continue;
    entregado = true;
    EXPECT_EQ(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras)), archivo.string());
    EXPECT_TRUE(g.object().get(tarvo::atributosGrupo::kDatosNuevoEdificio).isObject()) << "rated from its file";
  }
  EXPECT_TRUE(entregado);
}

}  // namespace
}  // namespace ui
