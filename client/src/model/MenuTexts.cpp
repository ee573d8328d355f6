#include "MenuTexts.h"

#include "model/InterfaceTexts.h"

using localisation::Messages;
using localisation::RuEnMessages;

// Languages in table order: Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French,
// German.
// clang-format off

const RuEnMessages& MenuTexts::timeToFree() {
    static const RuEnMessages m = {"Время до бесплатного открытия: ", "Time to free open: "};
    return m;
}

const RuEnMessages& MenuTexts::waitForVideo() {
    static const RuEnMessages m = {"Подождите пока видео загрузится", "Wait for the video to load"};
    return m;
}

const Messages& MenuTexts::clipHeadline() {
    static const Messages m = {
        "Испытай удачу!",
        "Feeling lucky?",
        "试试你的运气！",
        "행운을 시험해 보세요!",
        "運試しをしよう！",
        "¿Te sientes con suerte?",
        "Está com sorte?",
        "Vous vous sentez chanceux ?",
        "Fühlst du dich glücklich?",
    };
    return m;
}

const Messages& MenuTexts::clipStrip() {
    static const Messages m = {
        "Каждый прокрут может закончиться ножом",
        "Any spin can stop on a knife",
        "每一次转动都可能停在刀上",
        "어떤 스핀이든 칼에 멈출 수 있습니다",
        "どのスピンもナイフで止まるかも",
        "Cualquier giro puede acabar en un cuchillo",
        "Qualquer giro pode parar numa faca",
        "Chaque tour peut s'arrêter sur un couteau",
        "Jeder Dreh kann auf einem Messer landen",
    };
    return m;
}

const Messages& MenuTexts::clipReward() {
    static const Messages m = {
        "Досмотри до конца и открой бесплатно!",
        "Watch to the end and open it for free!",
        "看完视频即可免费开启！",
        "끝까지 시청하고 무료로 여세요!",
        "最後まで見て無料で開けよう！",
        "¡Mira hasta el final y ábrelo gratis!",
        "Assista até o fim e abra de graça!",
        "Regardez jusqu'au bout et ouvrez-la gratuitement !",
        "Schau bis zum Ende und öffne sie gratis!",
    };
    return m;
}

const Messages& MenuTexts::clipCountdown() {
    static const Messages m = {
        "Бесплатное открытие через",
        "Free opening in",
        "免费开启倒计时",
        "무료 오픈까지",
        "無料オープンまで",
        "Apertura gratis en",
        "Abertura grátis em",
        "Ouverture gratuite dans",
        "Gratis-Öffnung in",
    };
    return m;
}

const Messages& MenuTexts::loading() {
    static const Messages m = {
        "Загрузка...",
        "Loading...",
        "加载中...",
        "불러오는 중...",
        "読み込み中...",
        "Cargando...",
        "Carregando...",
        "Chargement...",
        "Wird geladen...",
    };
    return m;
}

const Messages& MenuTexts::couldNotLoad() {
    static const Messages m = {
        "Не удалось загрузить. Проверьте подключение и войдите в игру.",
        "Could not load. Check your connection and sign in.",
        "无法加载。请检查网络连接并登录。",
        "불러올 수 없습니다. 연결을 확인하고 로그인하세요.",
        "読み込めませんでした。接続を確認してサインインしてください。",
        "No se pudo cargar. Comprueba tu conexión e inicia sesión.",
        "Não foi possível carregar. Verifique sua conexão e entre.",
        "Chargement impossible. Vérifiez votre connexion et connectez-vous.",
        "Laden fehlgeschlagen. Prüfe deine Verbindung und melde dich an.",
    };
    return m;
}

const Messages& MenuTexts::unlockedCount() {
    static const Messages m = {
        "Получено %1 из %2",
        "%1 of %2 unlocked",
        "已解锁 %1/%2",
        "%2개 중 %1개 달성",
        "%2個中%1個を解除",
        "%1 de %2 desbloqueados",
        "%1 de %2 desbloqueadas",
        "%1 sur %2 débloqués",
        "%1 von %2 freigeschaltet",
    };
    return m;
}

const Messages& MenuTexts::reachRank() {
    static const Messages m = {
        "Достигните ранга %1",
        "Reach rank %1",
        "达到等级 %1",
        "계급 %1 달성",
        "ランク%1に到達",
        "Alcanza el rango %1",
        "Alcance o nível %1",
        "Atteignez le rang %1",
        "Erreiche Rang %1",
    };
    return m;
}

const Messages& MenuTexts::unlockedOn() {
    static const Messages m = {
        "Получено %1",
        "Unlocked %1",
        "解锁于 %1",
        "%1 달성",
        "%1に解除",
        "Desbloqueado el %1",
        "Desbloqueada em %1",
        "Débloqué le %1",
        "Freigeschaltet am %1",
    };
    return m;
}

const Messages& MenuTexts::locked() {
    static const Messages m = {
        "Не получено",
        "Locked",
        "未解锁",
        "잠김",
        "未解除",
        "Bloqueado",
        "Bloqueada",
        "Verrouillé",
        "Gesperrt",
    };
    return m;
}

const Messages& MenuTexts::boardEmpty() {
    static const Messages m = {
        "В таблице лидеров пока никого нет",
        "Nobody is on the leaderboard yet",
        "排行榜上还没有人",
        "아직 리더보드에 아무도 없습니다",
        "まだ誰もランキングにいません",
        "Todavía no hay nadie en la clasificación",
        "Ainda não há ninguém no ranking",
        "Personne n'est encore au classement",
        "Noch niemand auf der Bestenliste",
    };
    return m;
}

const Messages& MenuTexts::playerColumn() {
    static const Messages m = {
        "Игрок", "Player", "玩家", "플레이어", "プレイヤー", "Jugador", "Jogador", "Joueur", "Spieler",
    };
    return m;
}

const Messages& MenuTexts::rankColumn() {
    static const Messages m = {
        "Ранг", "Rank", "等级", "계급", "ランク", "Rango", "Nível", "Rang", "Rang",
    };
    return m;
}

const Messages& MenuTexts::you() {
    static const Messages m = {
        "Вы", "You", "你", "나", "あなた", "Tú", "Você", "Vous", "Du",
    };
    return m;
}

const Messages& MenuTexts::versionLine() {
    static const Messages m = {
        "Версия %1 · сборка %2",
        "Version %1 · build %2",
        "版本 %1 · 构建 %2",
        "버전 %1 · 빌드 %2",
        "バージョン %1・ビルド %2",
        "Versión %1 · compilación %2",
        "Versão %1 · compilação %2",
        "Version %1 · compilation %2",
        "Version %1 · Build %2",
    };
    return m;
}

const Messages& MenuTexts::quitQuestion() {
    static const Messages m = {
        "Выйти из игры?",
        "Quit the game?",
        "退出游戏？",
        "게임을 종료할까요?",
        "ゲームを終了しますか？",
        "¿Salir del juego?",
        "Sair do jogo?",
        "Quitter le jeu ?",
        "Spiel beenden?",
    };
    return m;
}

const Messages& MenuTexts::quitYes() {
    static const Messages m = {
        "Выйти", "Quit", "退出", "종료", "終了する", "Salir", "Sair", "Quitter", "Beenden",
    };
    return m;
}

const Messages& MenuTexts::quitNo() {
    static const Messages m = {
        "Продолжить игру",
        "Keep playing",
        "继续游戏",
        "계속 플레이",
        "プレイを続ける",
        "Seguir jugando",
        "Continuar jogando",
        "Continuer à jouer",
        "Weiterspielen",
    };
    return m;
}

const std::array<Messages, MenuTexts::kAchievements>& MenuTexts::achievementNames() {
    static const std::array<Messages, kAchievements> names = {{
        {"Начинающий открыватель", "Rookie Opener", "新手开箱者", "초보 개봉자", "駆け出しオープナー",
         "Abridor novato", "Abridor novato", "Ouvreur débutant", "Anfänger-Öffner"},
        {"Охотник за кейсами", "Case Hunter", "开箱猎人", "케이스 사냥꾼", "ケースハンター",
         "Cazador de cajas", "Caçador de caixas", "Chasseur de caisses", "Kistenjäger"},
        {"Бегущий по ленте", "Strip Runner", "滚轴疾行者", "스트립 러너", "ストリップランナー",
         "Corredor de la tira", "Corredor da faixa", "Coureur de bande", "Streifenläufer"},
        {"Зоркий глаз", "Sharp Eye", "锐利之眼", "예리한 눈", "鋭い目",
         "Ojo avizor", "Olho afiado", "Œil de lynx", "Scharfes Auge"},
        {"Центурион", "Centurion", "百夫长", "백인대장", "百人隊長",
         "Centurión", "Centurião", "Centurion", "Zenturio"},
        {"Завсегдатай хранилища", "Vault Regular", "金库常客", "금고 단골", "金庫の常連",
         "Habitual de la cámara", "Frequentador do cofre", "Habitué du coffre", "Stammgast im Tresor"},
        {"Коллекционер ножей", "Knife Collector", "刀具收藏家", "칼 수집가", "ナイフコレクター",
         "Coleccionista de cuchillos", "Colecionador de facas", "Collectionneur de couteaux", "Messersammler"},
        {"Хайроллер", "High Roller", "豪赌客", "큰손", "ハイローラー",
         "Gran apostador", "Apostador de peso", "Gros joueur", "Großspieler"},
        {"Мастер кейсов", "Case Master", "开箱大师", "케이스 마스터", "ケースマスター",
         "Maestro de cajas", "Mestre das caixas", "Maître des caisses", "Kistenmeister"},
        {"Живая легенда", "Living Legend", "活着的传奇", "살아있는 전설", "生ける伝説",
         "Leyenda viva", "Lenda viva", "Légende vivante", "Lebende Legende"},
        {"Повелитель хранилища", "Lord of the Vault", "金库之主", "금고의 지배자", "金庫の王",
         "Señor de la cámara", "Senhor do cofre", "Seigneur du coffre", "Herr des Tresors"},
    }};
    return names;
}

// clang-format on

int MenuTexts::achievementRank(int index) {
    static const int kRanks[kAchievements] = {10, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
    return index >= 0 && index < kAchievements ? kRanks[index] : 0;
}

QString MenuTexts::interfaceText(const QString& widget) {
    for (const InterfaceTexts::Row& row : InterfaceTexts::rows()) {
        if (row.widget == widget)
            return localisation::LanguageChoice::fullChoice(row.texts);
    }
    return QString();
}
