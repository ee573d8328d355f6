#include "FairPlayTexts.h"

#include <QHash>

using localisation::Messages;

// Languages in table order: Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French,
// German.
// clang-format off
const QList<FairPlayTexts::Entry>& FairPlayTexts::all() {
    static const QList<Entry> texts = {
        // ---- the odds panel ----
        {"odds", {"Шансы", "Odds", "概率", "확률", "確率", "Probabilidades", "Probabilidades", "Probabilités", "Chancen"}},
        {"oddsTitle", {"Шансы: %1", "Odds: %1", "概率：%1", "확률: %1", "確率：%1", "Probabilidades: %1", "Probabilidades: %1", "Probabilités : %1", "Chancen: %1"}},
        {"oddsQuality", {"Качество выпадения", "Quality of the drop", "掉落品质", "드롭 품질", "ドロップの品質", "Calidad del premio", "Qualidade do prêmio", "Qualité du gain", "Qualität des Gewinns"}},
        {"oddsStat", {"FireStat", "FireStat", "FireStat", "FireStat", "FireStat", "FireStat", "FireStat", "FireStat", "FireStat"}},
        {"oddsKnife", {"Нож", "Knife", "刀", "칼", "ナイフ", "Cuchillo", "Faca", "Couteau", "Messer"}},
        {"oddsItems", {"Что может выпасть", "What it can give", "可能获得的物品", "나올 수 있는 아이템", "出る可能性のあるアイテム", "Lo que puede tocar", "O que pode sair", "Ce qu'elle peut donner", "Was drin sein kann"}},
        {"oddsPayouts", {"Выплаты", "Payouts", "奖励金币", "지급액", "払い出し", "Premios", "Prêmios", "Gains", "Auszahlungen"}},
        {"oddsKnives", {"Ножи по уровням", "Knives by tier", "按等级分的刀", "등급별 칼", "ランク別のナイフ", "Cuchillos por nivel", "Facas por nível", "Couteaux par niveau", "Messer nach Stufe"}},
        {"oddsChance", {"Шанс", "Chance", "概率", "확률", "確率", "Prob.", "Chance", "Chance", "Chance"}},
        {"oddsValue", {"Цена продажи", "Sale value", "出售价值", "판매가", "売却額", "Venta", "Venda", "Revente", "Verkauf"}},
        {"oddsAnyKnife", {"Любой из %1 ножей", "Any of %1 knives", "%1 把刀中的任意一把", "칼 %1종 중 하나", "%1 本のナイフのどれか", "Uno de %1 cuchillos", "Uma de %1 facas", "Un des %1 couteaux", "Eines von %1 Messern"}},
        {"oddsCoins", {"%1 монет", "%1 coins", "%1 金币", "코인 %1개", "%1 コイン", "%1 monedas", "%1 moedas", "%1 pièces", "%1 Münzen"}},
        {"oddsExpected", {"Ожидаемая цена продажи", "Expected sale value", "预期出售价值", "예상 판매가", "期待売却額", "Valor de venta esperado", "Valor de venda esperado", "Valeur de revente attendue", "Erwarteter Verkaufswert"}},
        {"oddsOfPrice", {"%1 от цены", "%1 of the price", "价格的 %1", "가격의 %1", "価格の %1", "%1 del precio", "%1 do preço", "%1 du prix", "%1 des Preises"}},
        {"oddsFree", {"Бесплатно", "Free", "免费", "무료", "無料", "Gratis", "Grátis", "Gratuit", "Gratis"}},
        {"oddsRounding", {"Доли каждого списка в сумме дают 100%.", "Each list adds up to 100%.", "每个列表的概率合计为 100%。", "각 목록의 합계는 100%입니다.", "各リストの合計は100%です。", "Cada lista suma el 100 %.", "Cada lista soma 100%.", "Chaque liste totalise 100 %.", "Jede Liste ergibt zusammen 100 %."}},
        {"oddsNothing", {"В этом кейсе нечего выиграть.", "Nothing can be won from this case.", "这个箱子没有可赢取的物品。", "이 상자에서는 얻을 수 있는 것이 없습니다.", "このケースから得られるものはありません。", "Esta caja no da nada.", "Esta caixa não dá nada.", "Cette caisse ne donne rien.", "Aus dieser Kiste gibt es nichts."}},
        {"close", {"Закрыть", "Close", "关闭", "닫기", "閉じる", "Cerrar", "Fechar", "Fermer", "Schließen"}},

        // ---- the spin ----
        {"skip", {"Пропустить", "Skip", "跳过", "건너뛰기", "スキップ", "Saltar", "Pular", "Passer", "Überspringen"}},
        {"openAgain", {"Открыть ещё", "Open again", "再开一次", "다시 열기", "もう一度開ける", "Abrir otra", "Abrir de novo", "Rouvrir", "Nochmal öffnen"}},

        // ---- the history ----
        {"history", {"История", "History", "记录", "기록", "履歴", "Historial", "Histórico", "Historique", "Verlauf"}},
        {"historyTitle", {"История открытий", "Opening history", "开箱记录", "개봉 기록", "開封履歴", "Historial de aperturas", "Histórico de aberturas", "Historique des ouvertures", "Öffnungsverlauf"}},
        {"historyEmpty", {"Вы ещё не открыли ни одного кейса.", "You have not opened a case yet.", "你还没有开过箱子。", "아직 연 상자가 없습니다.", "まだケースを開けていません。", "Aún no has abierto ninguna caja.", "Você ainda não abriu nenhuma caixa.", "Vous n'avez encore ouvert aucune caisse.", "Du hast noch keine Kiste geöffnet."}},
        {"historyCount", {"Последние %1 из %2", "The last %1 of %2", "%2 次中的最近 %1 次", "%2회 중 최근 %1회", "%2 回中の直近 %1 回", "Las últimas %1 de %2", "As últimas %1 de %2", "Les %1 dernières sur %2", "Die letzten %1 von %2"}},
        {"free", {"Бесплатно", "Free", "免费", "무료", "無料", "Gratis", "Grátis", "Gratuit", "Gratis"}},
        {"kept", {"Сохранено", "Kept", "已保留", "보관함", "保管", "Guardado", "Guardado", "Gardé", "Behalten"}},
        {"sold", {"Продано", "Sold", "已出售", "판매함", "売却", "Vendido", "Vendido", "Vendu", "Verkauft"}},
        {"coinsWon", {"Монеты", "Coins", "金币", "코인", "コイン", "Monedas", "Moedas", "Pièces", "Münzen"}},
        {"leftBehind", {"Не забрано", "Not taken", "未领取", "받지 않음", "未受取", "No recogido", "Não levado", "Non pris", "Nicht genommen"}},

        // ---- the statistics ----
        {"stats", {"Статистика", "Statistics", "统计", "통계", "統計", "Estadísticas", "Estatísticas", "Statistiques", "Statistik"}},
        {"statsOpened", {"Открыто кейсов", "Cases opened", "已开箱子", "연 상자", "開けたケース", "Cajas abiertas", "Caixas abertas", "Caisses ouvertes", "Geöffnete Kisten"}},
        {"statsSpent", {"Потрачено монет", "Coins spent", "花费金币", "사용한 코인", "使ったコイン", "Monedas gastadas", "Moedas gastas", "Pièces dépensées", "Ausgegebene Münzen"}},
        {"statsWon", {"Получено монет", "Coins won", "获得金币", "얻은 코인", "得たコイン", "Monedas ganadas", "Moedas ganhas", "Pièces gagnées", "Gewonnene Münzen"}},
        {"statsSales", {"продажи", "sales", "出售", "판매", "売却", "ventas", "vendas", "ventes", "Verkäufe"}},
        {"statsCoinCases", {"монетные кейсы", "coin chests", "金币箱", "코인 상자", "コインチェスト", "cofres de monedas", "baús de moedas", "coffres de pièces", "Münztruhen"}},
        {"statsKeptValue", {"сохранённые предметы", "items kept", "保留的物品", "보관한 아이템", "保管したアイテム", "objetos guardados", "itens guardados", "objets gardés", "behaltene Gegenstände"}},
        {"statsBest", {"Лучший дроп", "Best drop", "最佳掉落", "최고의 드롭", "最高のドロップ", "Mejor premio", "Melhor prêmio", "Meilleur gain", "Bester Gewinn"}},
        {"statsKnives", {"Выбито ножей", "Knives pulled", "开出的刀", "뽑은 칼", "引いたナイフ", "Cuchillos obtenidos", "Facas obtidas", "Couteaux obtenus", "Gezogene Messer"}},
        {"statsContracts", {"Контрактов заключено", "Contracts made", "完成的合同", "완료한 계약", "成立した契約", "Contratos hechos", "Contratos feitos", "Contrats conclus", "Abgeschlossene Verträge"}},
        {"statsFavourite", {"Любимый кейс", "Favourite case", "最爱的箱子", "가장 많이 연 상자", "お気に入りのケース", "Caja favorita", "Caixa favorita", "Caisse préférée", "Lieblingskiste"}},
        {"statsLuck", {"Удача", "Luck", "运气", "운", "運", "Suerte", "Sorte", "Chance", "Glück"}},
        {"statsLuckLine", {"Вы получили %1 из %2, которые обещали шансы", "You received %1 of the %2 the odds promised", "你获得了 %1，概率预期为 %2", "확률상 기대값 %2 중 %1을 받았습니다", "確率の期待値 %2 に対して %1 を得ました", "Recibiste %1 de los %2 que prometían las probabilidades", "Você recebeu %1 dos %2 que as probabilidades prometiam", "Vous avez reçu %1 sur les %2 promis par les probabilités", "Du hast %1 von den %2 bekommen, die die Chancen versprachen"}},
        {"statsLuckChart", {"Удача с начала игры", "Luck since the start", "开局以来的运气", "시작 이후의 운", "開始からの運", "Suerte desde el principio", "Sorte desde o início", "Chance depuis le début", "Glück seit Beginn"}},
        {"statsNone", {"—", "—", "—", "—", "—", "—", "—", "—", "—"}},

        // ---- the daily reward ----
        {"daily", {"Ежедневная награда", "Daily reward", "每日奖励", "일일 보상", "デイリー報酬", "Recompensa diaria", "Recompensa diária", "Récompense du jour", "Tagesbelohnung"}},
        {"dailyDay", {"День %1", "Day %1", "第 %1 天", "%1일차", "%1日目", "Día %1", "Dia %1", "Jour %1", "Tag %1"}},
        {"dailyClaim", {"Забрать", "Claim", "领取", "받기", "受け取る", "Recoger", "Pegar", "Récupérer", "Abholen"}},
        {"dailyInfo", {"Заходите каждый день: награда растёт семь дней подряд, а после пропущенного дня начинается заново.", "Come back every day: the reward grows for seven days in a row and starts again after a missed day.", "每天回来：奖励连续七天递增，错过一天则重新开始。", "매일 접속하세요. 보상은 7일 연속 커지고, 하루를 놓치면 처음부터 다시 시작됩니다.", "毎日ログインしよう。報酬は7日連続で増え、1日休むと最初からになります。", "Vuelve cada día: la recompensa crece durante siete días seguidos y empieza de nuevo si faltas un día.", "Volte todo dia: a recompensa cresce por sete dias seguidos e recomeça se você faltar um dia.", "Revenez chaque jour : la récompense augmente sept jours de suite et repart de zéro après un jour manqué.", "Komm jeden Tag wieder: Die Belohnung wächst sieben Tage in Folge und beginnt nach einem verpassten Tag von vorn."}},
        {"dailyGot", {"Ежедневная награда: +%1 монет", "Daily reward: +%1 coins", "每日奖励：+%1 金币", "일일 보상: 코인 +%1개", "デイリー報酬：+%1 コイン", "Recompensa diaria: +%1 monedas", "Recompensa diária: +%1 moedas", "Récompense du jour : +%1 pièces", "Tagesbelohnung: +%1 Münzen"}},
        {"dailyLater", {"Позже", "Later", "稍后", "나중에", "あとで", "Más tarde", "Depois", "Plus tard", "Später"}},
    };
    return texts;
}

const Messages& FairPlayTexts::tierName(int tier) {
    static const Messages names[6] = {
        {"Простое", "Plain", "普通", "일반", "ふつう", "Sencillo", "Simples", "Simple", "Einfach"},
        {"Обычное", "Usual", "常见", "보통", "並", "Común", "Comum", "Usuel", "Üblich"},
        {"Базовое", "Basic", "基础", "기본", "基本", "Básico", "Básico", "De base", "Basis"},
        {"Профессиональное", "Professional", "专业", "프로", "プロ", "Profesional", "Profissional", "Professionnel", "Profi"},
        {"Легендарное", "Legendary", "传说", "전설", "伝説", "Legendario", "Lendário", "Légendaire", "Legendär"},
        {"Секретное", "Secret", "秘密", "비밀", "シークレット", "Secreto", "Secreto", "Secret", "Geheim"},
    };
    static const Messages none{};
    return tier >= 0 && tier < 6 ? names[tier] : none;
}
// clang-format on

const Messages& FairPlayTexts::table(const QString& name) {
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        for (qsizetype i = 0; i < all().size(); ++i)
            h.insert(all()[i].first, i);
        return h;
    }();
    static const Messages none{};
    const auto it = index.constFind(name);
    return it == index.cend() ? none : all()[*it].second;
}
