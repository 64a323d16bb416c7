// The model's closed choices held as enums: each reads and writes exactly the texts files, host rows
// and documents hold, and a stored text outside its set is kept and read as no choice.
#include <gmock/gmock.h>

#include "core/encoding.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

template <class E>
struct Texto {
  E valor;
  const char* texto;  // UTF-8, as files and the JSON form hold it
};

// The set's table is exactly `esperado`, in its order: every text written and read back.
template <class E>
void compruebaTabla(std::initializer_list<Texto<E>> esperado) {
  std::vector<std::string_view> textos;
  for (const Texto<E>& t : esperado) {
    SCOPED_TRACE(t.texto);
    textos.emplace_back(t.texto);
    EXPECT_EQ(orm::choiceText(t.valor), t.texto);
    EXPECT_EQ(orm::choiceOf<E>(t.texto), t.valor);
    // A host text in its code page stands for the same choice.
    EXPECT_EQ(orm::storedChoice<E>(Value::bytes(core::encodeCp1252(t.texto))), t.valor);
  }
  EXPECT_EQ(orm::choiceTexts<E>(), textos);
}

// Through a record's handle: the enum is stored as its text, the text read as the enum, and a text
// outside the set stays stored as it is and reads as no choice.
template <class R, class E, class F>
void compruebaMiembro(R& registro, const orm::Field<E, F>& h, std::initializer_list<Texto<E>> esperado) {
  compruebaTabla(esperado);
  for (const Texto<E>& t : esperado) {
    SCOPED_TRACE(t.texto);
    registro.set(h, t.valor);
    EXPECT_EQ(registro.value(h), Value(t.texto));
    EXPECT_EQ(registro.get(h), t.valor);
    registro.set(h, Value::bytes(core::encodeCp1252(t.texto)));
    EXPECT_EQ(registro.choice(h), t.valor);
  }
  registro.set(h, "otra");
  EXPECT_EQ(registro.choice(h), std::nullopt);
  EXPECT_EQ(registro.value(h), Value("otra"));
  registro.set(h, Value());
  EXPECT_EQ(registro.choice(h), std::nullopt);
}

using EleccionesTest = ModelTest;

TEST_F(EleccionesTest, KindOfVerification) {
  using T = model::TipoComprobacion;
  auto* p = orm::make<model::Proyecto>();
  // The declared default, read as its enum.
  EXPECT_EQ(p->get(model::Proyecto::CTE2020_tipoComprobacion), T::EdificioNuevo);
  compruebaMiembro(*p, model::Proyecto::CTE2020_tipoComprobacion,
                   {{T::EdificioNuevo, "edificioNuevo"},
                    {T::AmpliacionMas10, "ampliacionMas10"},
                    {T::AmpliacionMenos10, "ampliacionMenos10"},
                    {T::CambioUso, "cambioUso"},
                    {T::ReformaMas25Envolvente, "reformaMas25Envolvente"},
                    {T::ReformaMenos25Envolvente, "reformaMenos25Envolvente"}});
}

TEST_F(EleccionesTest, FuelOfAnInstallation) {
  using C = tarvo::Combustible;
  model::EquipoGeneracion* caldera = orm::make<model::CalderaEstimada>();
  compruebaMiembro(*caldera, model::Instalacion::combustible,
                   {{C::GasNatural, "Gas Natural"},
                    {C::GasoleoC, "Gasóleo-C"},
                    {C::Electricidad, "Electricidad"},
                    {C::GLP, "GLP"},
                    {C::Carbon, "Carbón"},
                    {C::Biocarburante, "Biocarburante"},
                    {C::BiomasaNoDensificada, "Biomasa/Renovable"},
                    {C::BiomasaDensificada, "BiomasaDens"}});
  // The choices each class offers are the host's names: an estimated boiler burns anything but electricity.
  const orm::Member& deCaldera = *orm::info<model::CalderaEstimada>().resolve(model::Instalacion::combustible).member;
  EXPECT_EQ(deCaldera.field->option("choices"),
            Value::makeList(
                {"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante", "Biomasa/Renovable", "BiomasaDens"}));
}

TEST_F(EleccionesTest, SetsWithoutAMemberOfTheirOwn) {
  compruebaTabla<model::TipoCerramiento>({{model::TipoCerramiento::Fachada, "Fachada"},
                                          {model::TipoCerramiento::Cubierta, "Cubierta"},
                                          {model::TipoCerramiento::Suelo, "Suelo"},
                                          {model::TipoCerramiento::ParticionInterior, "Partición Interior"}});
  compruebaTabla<model::ContactoCerramiento>({{model::ContactoCerramiento::Aire, "aire"},
                                              {model::ContactoCerramiento::Terreno, "terreno"},
                                              {model::ContactoCerramiento::Vertical, "vertical"},
                                              {model::ContactoCerramiento::HorizontalSuperior, "horizontal superior"},
                                              {model::ContactoCerramiento::HorizontalInferior, "horizontal inferior"},
                                              {model::ContactoCerramiento::Edificio, "edificio"}});
  // Where a partition's insulation lies, as its host row and its document hold it.
  compruebaTabla<model::UbicacionAislamiento>({{model::UbicacionAislamiento::Cerramiento, "El cerramiento"},
                                               {model::UbicacionAislamiento::Particion, "La partición"},
                                               {model::UbicacionAislamiento::Ambos, "Ambos"}});
  EXPECT_EQ(orm::choiceOf<model::UbicacionAislamiento>("el cerramiento"), std::nullopt);
}

}  // namespace
}  // namespace modeltest
