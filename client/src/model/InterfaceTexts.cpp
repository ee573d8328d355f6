#include "InterfaceTexts.h"

using localisation::Messages;
using localisation::RuEnMessages;

namespace {

constexpr bool Single = false;
constexpr bool Group = true;

// A text that only Russian players see translated; every other language shows the English one.
Messages russianAndEnglish(const QString& russian, const QString& english) {
    Messages m;
    m.fill(english);
    m[static_cast<int>(localisation::Language::Russian)] = russian;
    return m;
}

}  // namespace

// Languages in table order: Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French,
// German.
// clang-format off
const QList<InterfaceTexts::Row>& InterfaceTexts::rows() {
    // Texts that more than one widget carries.
    static const Messages on = {
        "ВКЛ",  // Russian
        "ON",  // English
        "开",  // Chinese
        "켜기",  // Korean
        "オン",  // Japanese
        "SÍ",  // Spanish
        "LIGADO",  // Portuguese
        "OUI",  // French
        "AN",  // German
    };
    static const Messages off = {
        "ВЫКЛ",  // Russian
        "OFF",  // English
        "关",  // Chinese
        "끄기",  // Korean
        "オフ",  // Japanese
        "NO",  // Spanish
        "DESLIGADO",  // Portuguese
        "NON",  // French
        "AUS",  // German
    };
    static const Messages contract = {
        "Контракт",  // Russian
        "Contract",  // English
        "合同",  // Chinese
        "계약",  // Korean
        "契約",  // Japanese
        "Contrato",  // Spanish
        "Contrato",  // Portuguese
        "Contrat",  // French
        "Vertrag",  // German
    };
    static const Messages show = {
        "Показать: ",  // Russian
        "Show: ",  // English
        "显示：",  // Chinese
        "표시: ",  // Korean
        "表示：",  // Japanese
        "Mostrar: ",  // Spanish
        "Mostrar: ",  // Portuguese
        "Afficher : ",  // French
        "Zeigen: ",  // German
    };
    static const Messages search = {
        "Поиск:",  // Russian
        "Search:",  // English
        "搜索：",  // Chinese
        "검색:",  // Korean
        "検索：",  // Japanese
        "Buscar:",  // Spanish
        "Pesquisar:",  // Portuguese
        "Rechercher :",  // French
        "Suche:",  // German
    };
    static const QList<Row> table = {
        // notice on the sign-in panel about linking an earlier account by e-mail
        {"yourgmail", Single, russianAndEnglish("Внимание! Если вы ранее играли в Tumblefort Case Simulator, открывали кейсы и имеете что-либо на аккаунте, то вам НЕОБХОДИМО ввести свою почту в строку ниже, после чего нажать кнопку. В ином случае - вы начнете игру заново с ОБНУЛЕНИЕМ. Если вы зашли первый раз - нажмите кнопку «Подключиться» и приятной игры!",
                                   "Attention! If you have previously played Tumblefort Case Simulator, opened cases and have something on your account, then you NEED to enter your mail in the line below, and then click. Otherwise-you will start the game again with ZEROING. If you are logged in for the first time-click «Connect» and enjoy the game!")},
        // sign-in explanation on the sign-in panel
        {"textgoogle", Single, {
            "Авторизация с помощью Google Play Services. Необходимо наличие Интернет-подключения.",  // Russian
            "Authorization using Google Play Services. You must have an Internet connection.",  // English
            "使用谷歌帐户授权。 你必须有一个互联网连接",  // Chinese
            "인증을 사용하여 Google 계정이다. 당신이 인터넷에 연결되어 있어야합니다.",  // Korean
            "Googleアカウントを使用して承認。 インターネット接続が必要です",  // Japanese
            "Autorización con tu cuenta de Google. Es necesario tener una conexión a Internet.",  // Spanish
            "A autorização com o Google. É necessário ter conexão com a Internet.",  // Portuguese
            "Autorisation avec votre compte Google. Vous devez disposer d'une connexion à Internet.",  // French
            "Autorisierung mit Ihrem Google Play Services. Eine Internetverbindung ist erforderlich.",  // German
        }},
        // connect button of the sign-in panel
        {"butgo1", Single, {
            "Подключиться",  // Russian
            "Connect",  // English
            "连接",  // Chinese
            "연결",  // Korean
            "接続",  // Japanese
            "Conectar",  // Spanish
            "Conectar",  // Portuguese
            "Se connecter",  // French
            "Verbinden",  // German
        }},
        // group: the labels shown while signing in
        {"connecttxt", Group, {
            "Подключение...",  // Russian
            "Connecting...",  // English
            "正在连接...",  // Chinese
            "연결 중...",  // Korean
            "接続中...",  // Japanese
            "Conectando...",  // Spanish
            "Conectando...",  // Portuguese
            "Connexion...",  // French
            "Verbinden...",  // German
        }},
        // text of the connection-error panel
        {"errorinfo", Single, {
            "Проверьте ваше Интернет-соединение. Без него ваши данные будут потеряны. Подключитесь к сети Интернет и нажмите кнопку ниже.",  // Russian
            "Check your internet connection. Without it, your data will be lost. Connect to the Internet and click the button below.",  // English
            "检查您的互联网连接。 没有它，您的数据将会丢失。 连接到Internet并单击下面的按钮。",  // Chinese
            "인터넷 연결을 확인하십시오. 그것 없이는 데이터가 손실됩니다. 인터넷에 연결하고 아래 버튼을 클릭하십시오.",  // Korean
            "インターネット接続を確認してください。 それがなければ、あなたのデータは失われるでしょう。 インターネットに接続して下のボタンをクリックしてください。",  // Japanese
            "Comprueba tu conexión a Google Play Services. Sin ella, sus datos se perderán. Conéctate a Internet y haz clic en el botón de abajo.",  // Spanish
            "Verifique sua conexão com a Google Play Services. Sem isso, seus dados serão perdidos. Conecte-se à Internet e clique no botão abaixo.",  // Portuguese
            "Vérifiez votre connexion Google Play Services. Sans cela, vos données seront perdues. Connectez-vous à Internet et cliquez sur le bouton ci-dessous.",  // French
            "Überprüfen Sie Ihre Internetverbindung. Andernfalls gehen Ihre Daten verloren. Stellen Sie eine Verbindung zum Internet her und klicken Sie auf die Schaltfläche unten.",  // German
        }},
        // reconnect button of the connection-error panel
        {"errorbut", Single, {
            "Переподключиться",  // Russian
            "Reconnect",  // English
            "重新连接",  // Chinese
            "다시 연결",  // Korean
            "再接続",  // Japanese
            "Reconectar",  // Spanish
            "Reconectar",  // Portuguese
            "Se reconnecter",  // French
            "Neu verbinden",  // German
        }},
        // group: labels of the free-opening buttons
        {"freebut", Group, russianAndEnglish("БЕСПЛАТНО",
                                   "FREE")},
        // group: texts of the video-ready notice
        {"notevid", Group, {
            "Смотрите видео для бесплатного открытия!",  // Russian
            "Watch the video for free opening!",  // English
            "观看视频免费开放！",  // Chinese
            "비디오보에 대한 무료 개방!",  // Korean
            "の映像を無料でオープン！",  // Japanese
            "Mira el vídeo gratis de apertura!",  // Spanish
            "Veja o vídeo gratuitamente para abrir!",  // Portuguese
            "Regardez les vidéos pour l'ouverture gratuite!",  // French
            "Sieh dir das Video zum kostenlosen öffnen an!",  // German
        }},
        // text of the outdated-version panel
        {"updatevers", Single, {
            "Ваша версия игры устарела! Нажмите на кнопку ниже для установки актуальной версии.",  // Russian
            "Your version of the game is outdated! Click the button below to install the current version.",  // English
            "你的游戏版本已经过时了！ 单击下面的按钮以安装当前版本。",  // Chinese
            "귀하의 게임 버전이 구형입니다! 아래 버튼을 클릭하여 최신 버전을 설치하십시오.",  // Korean
            "あなたのゲームのバージョンは古くなっています！ 下のボタンをクリックして現在のバージョンをインストールしてください。",  // Japanese
            "Tu versión del juego está desactualizada! Haga clic en el botón de abajo para instalar la versión actual.",  // Spanish
            "Sua versão do jogo está desatualizada! Clique no botão abaixo para instalar a versão atual.",  // Portuguese
            "Votre version du jeu est obsolète! Cliquez sur le bouton ci-dessous pour installer la version actuelle.",  // French
            "Deine Version des Spiels ist veraltet! Klicken Sie auf die Schaltfläche unten, um die aktuelle Version zu installieren.",  // German
        }},
        // update button of that panel
        {"updatebut", Single, {
            "Обновить",  // Russian
            "Update",  // English
            "更新",  // Chinese
            "업데이트",  // Korean
            "更新する",  // Japanese
            "Actualizar",  // Spanish
            "Atualizar",  // Portuguese
            "Mettre à jour",  // French
            "Aktualisieren",  // German
        }},
        // button that opens the promo-code entry
        {"vvodbut", Single, {
            "Ввести промокод",  // Russian
            "Enter promotional code",  // English
            "输入促销代码",  // Chinese
            "프로모션 코드 입력",  // Korean
            "プロモーションコードを入力",  // Japanese
            "Introduce código promocional",  // Spanish
            "Insira o código promocional",  // Portuguese
            "Entrez le code promotionnel",  // French
            "Gutscheincode eingeben",  // German
        }},
        // send button of the promo-code entry
        {"sendbut", Single, {
            "Отправить",  // Russian
            "Send",  // English
            "发送",  // Chinese
            "전송",  // Korean
            "送信する",  // Japanese
            "Enviar",  // Spanish
            "Enviar",  // Portuguese
            "Envoyer",  // French
            "Senden",  // German
        }},
        // leaderboard button
        {"leader", Single, {
            "Таблица лидеров",  // Russian
            "Leaderboard",  // English
            "排行榜",  // Chinese
            "순위표",  // Korean
            "ランキング",  // Japanese
            "Clasificación",  // Spanish
            "Classificação",  // Portuguese
            "Classement",  // French
            "Bestenliste",  // German
        }},
        // achievements button
        {"achiv", Single, {
            "Достижения",  // Russian
            "Achievements",  // English
            "成就",  // Chinese
            "업적",  // Korean
            "実績",  // Japanese
            "Logros",  // Spanish
            "Conquistas",  // Portuguese
            "Succès",  // French
            "Erfolge",  // German
        }},
        // rate-the-game button
        {"like", Single, {
            "Оценить приложение",  // Russian
            "Like",  // English
            "为游戏评分",  // Chinese
            "앱 평가하기",  // Korean
            "アプリを評価",  // Japanese
            "Valorar la aplicación",  // Spanish
            "Avaliar o aplicativo",  // Portuguese
            "Noter l'application",  // French
            "App bewerten",  // German
        }},
        // on-label in the settings panel
        {"On", Single, on},
        // off-label in the settings panel
        {"Off", Single, off},
        // second on-label in the settings panel
        {"On2", Single, on},
        // second off-label in the settings panel
        {"Off2", Single, off},
        // sound setting label
        {"sound", Single, {
            "Звук:",  // Russian
            "Sound:",  // English
            "声音：",  // Chinese
            "소리:",  // Korean
            "サウンド：",  // Japanese
            "Sonido:",  // Spanish
            "Som:",  // Portuguese
            "Son :",  // French
            "Ton:",  // German
        }},
        // language setting label
        {"language", Single, {
            "Язык",  // Russian
            "Language",  // English
            "语言",  // Chinese
            "언어",  // Korean
            "言語",  // Japanese
            "Idioma",  // Spanish
            "Idioma",  // Portuguese
            "Langue",  // French
            "Sprache",  // German
        }},
        // caption of the language drop-down (language table, fourth column)
        {"dropcur", Single, languageCaptions()},
        // heading of the purchase confirmation
        {"Sure", Single, {
            "Подтвердите покупку",  // Russian
            "Confirm purchase",  // English
            "确认购买",  // Chinese
            "구매 확인",  // Korean
            "購入の確認",  // Japanese
            "Confirmar compra",  // Spanish
            "Confirmar compra",  // Portuguese
            "Confirmer l'achat",  // French
            "Kauf bestätigen",  // German
        }},
        // its yes button
        {"Yea", Single, {
            "Да",  // Russian
            "Yes",  // English
            "是",  // Chinese
            "예",  // Korean
            "はい",  // Japanese
            "Sí",  // Spanish
            "Sim",  // Portuguese
            "Oui",  // French
            "Ja",  // German
        }},
        // its no button
        {"No", Single, {
            "Нет",  // Russian
            "No",  // English
            "否",  // Chinese
            "아니요",  // Korean
            "いいえ",  // Japanese
            "No",  // Spanish
            "Não",  // Portuguese
            "Non",  // French
            "Nein",  // German
        }},
        // profile label before the number of opened cases
        {"numberofcase", Single, {
            "Всего кейсов открыто: ",  // Russian
            "Total cases open: ",  // English
            "已开启的箱子总数：",  // Chinese
            "열어 본 상자 총수: ",  // Korean
            "開けたケースの合計：",  // Japanese
            "Cajas abiertas en total: ",  // Spanish
            "Total de caixas abertas: ",  // Portuguese
            "Caisses ouvertes au total : ",  // French
            "Geöffnete Kisten insgesamt: ",  // German
        }},
        // profile label before the number of items in the inventory
        {"weapininv", Single, {
            "Оружия в инвентаре: ",  // Russian
            "Weapons in inventory: ",  // English
            "库存中的武器：",  // Chinese
            "인벤토리 속 무기: ",  // Korean
            "インベントリの武器：",  // Japanese
            "Armas en el inventario: ",  // Spanish
            "Armas no inventário: ",  // Portuguese
            "Armes dans l'inventaire : ",  // French
            "Waffen im Inventar: ",  // German
        }},
        // profile label before the coin balance
        {"mymoney", Single, {
            "Денег: ",  // Russian
            "Money: ",  // English
            "金币：",  // Chinese
            "돈: ",  // Korean
            "所持金：",  // Japanese
            "Dinero: ",  // Spanish
            "Dinheiro: ",  // Portuguese
            "Argent : ",  // French
            "Geld: ",  // German
        }},
        // shop tab
        {"shopbut", Single, {
            "Магазин",  // Russian
            "Shop",  // English
            "商店",  // Chinese
            "상점",  // Korean
            "ショップ",  // Japanese
            "Tienda",  // Spanish
            "Loja",  // Portuguese
            "Boutique",  // French
            "Shop",  // German
        }},
        // cases tab
        {"casebut", Single, {
            "Кейсы",  // Russian
            "Cases",  // English
            "箱子",  // Chinese
            "상자",  // Korean
            "ケース",  // Japanese
            "Cajas",  // Spanish
            "Caixas",  // Portuguese
            "Caisses",  // French
            "Kisten",  // German
        }},
        // inventory tab
        {"invbut", Single, {
            "Инвентарь",  // Russian
            "Inventory",  // English
            "库存",  // Chinese
            "인벤토리",  // Korean
            "インベントリ",  // Japanese
            "Inventario",  // Spanish
            "Inventário",  // Portuguese
            "Inventaire",  // French
            "Inventar",  // German
        }},
        // contract tab
        {"contrbut", Single, contract},
        // second contract button
        {"contrbutfake", Single, contract},
        // third contract button
        {"contrbutfake2", Single, contract},
        // label of the first quality filter
        {"showonly1", Single, show},
        // label of the second quality filter
        {"showonly2", Single, show},
        // caption of the first quality-filter drop-down
        {"dropdlabel1", Single, showAll()},
        // caption of the second quality-filter drop-down
        {"dropdlabel2", Single, showAll()},
        // show-all entry of the first quality filter
        {"showall1", Single, showAll()},
        // show-all entry of the second quality filter
        {"showall2", Single, showAll()},
        // label of the first search field
        {"search1", Single, search},
        // label of the second search field
        {"search2", Single, search},
        // contract instruction
        {"contrinfo", Single, {
            "ВЫБЕРИТЕ ЭЛЕМЕНТЫ ДЛЯ ОБМЕНА",  // Russian
            "SELECT ELEMENTS FOR EXCHANGE",  // English
            "选择要交换的物品",  // Chinese
            "교환할 아이템을 선택하세요",  // Korean
            "交換するアイテムを選んでください",  // Japanese
            "SELECCIONA ELEMENTOS PARA EL INTERCAMBIO",  // Spanish
            "SELECIONE ELEMENTOS PARA A TROCA",  // Portuguese
            "SÉLECTIONNEZ LES ÉLÉMENTS À ÉCHANGER",  // French
            "WÄHLE ELEMENTE ZUM TAUSCHEN",  // German
        }},
        // contract requirement
        {"contrinfo2", Single, {
            "ДЛЯ ОБМЕНА НЕОБХОДИМО 10 ЭЛЕМЕНТОВ",  // Russian
            "10 ELEMENTS ARE NECESSARY TO EXCHANGE",  // English
            "交换需要 10 个物品",  // Chinese
            "교환하려면 아이템 10개가 필요합니다",  // Korean
            "交換には10個のアイテムが必要です",  // Japanese
            "SE NECESITAN 10 ELEMENTOS PARA EL INTERCAMBIO",  // Spanish
            "SÃO NECESSÁRIOS 10 ELEMENTOS PARA A TROCA",  // Portuguese
            "10 ÉLÉMENTS SONT NÉCESSAIRES POUR L'ÉCHANGE",  // French
            "FÜR DEN TAUSCH SIND 10 ELEMENTE NÖTIG",  // German
        }},
        // contract trade button
        {"obmenbut", Single, contract},
        // heading of the contract result
        {"contrcong", Single, {
            "Поздравляем! Вы получили",  // Russian
            "Congratulations! You received",  // English
            "恭喜！你获得了",  // Chinese
            "축하합니다! 획득한 아이템",  // Korean
            "おめでとうございます！獲得したアイテム",  // Japanese
            "¡Enhorabuena! Has recibido",  // Spanish
            "Parabéns! Você recebeu",  // Portuguese
            "Félicitations ! Vous avez reçu",  // French
            "Glückwunsch! Du hast erhalten",  // German
        }},
        // confirmation button
        {"okbut", Single, {
            "Ок",  // Russian
            "Ok",  // English
            "确定",  // Chinese
            "확인",  // Korean
            "OK",  // Japanese
            "Aceptar",  // Spanish
            "OK",  // Portuguese
            "OK",  // French
            "OK",  // German
        }},
        // group: open buttons of the case screens
        {"caseopen", Group, {
            "Открыть",  // Russian
            "Open",  // English
            "打开",  // Chinese
            "열기",  // Korean
            "開ける",  // Japanese
            "Abrir",  // Spanish
            "Abrir",  // Portuguese
            "Ouvrir",  // French
            "Öffnen",  // German
        }},
        // heading of the case contents list
        {"thisguncase", Single, {
            "Данный набор включает:",  // Russian
            "This kit includes:",  // English
            "本套装包含：",  // Chinese
            "이 세트에 포함된 항목:",  // Korean
            "このセットの中身：",  // Japanese
            "Este set incluye:",  // Spanish
            "Este kit inclui:",  // Portuguese
            "Ce lot contient :",  // French
            "Dieses Set enthält:",  // German
        }},
        // keep button of a drop
        {"savebut", Single, {
            "Сохранить",  // Russian
            "Save",  // English
            "保留",  // Chinese
            "보관",  // Korean
            "保管する",  // Japanese
            "Guardar",  // Spanish
            "Guardar",  // Portuguese
            "Garder",  // French
            "Behalten",  // German
        }},
        // sell button of a drop, followed by the price
        {"sellbut", Single, {
            "Продать за ",  // Russian
            "Sell for ",  // English
            "出售 ",  // Chinese
            "판매 ",  // Korean
            "売却 ",  // Japanese
            "Vender por ",  // Spanish
            "Vender por ",  // Portuguese
            "Vendre pour ",  // French
            "Verkaufen für ",  // German
        }},
    };
    return table;
}

const Messages& InterfaceTexts::languageCaptions() {
    static const Messages m = {"Русский", "English", "中国", "한국어", "日本語", "Espanhol", "Português", "Le français", "Deutsch"};
    return m;
}

const Messages& InterfaceTexts::refreshCaptions() {
    static const Messages m = {"Русский", "English", "中国", "한국어", "日本語", "Español", "Português", "Le français", "Deutsch"};
    return m;
}

const Messages& InterfaceTexts::showAll() {
    static const Messages m = {"Показать все", "Show All", "显示全部", "모두 보이기", "すべて表示", "Mostrar todo", "Mostrar tudo", "Montrer tout", "Alles zeigen"};
    return m;
}

const RuEnMessages& InterfaceTexts::anotherGame() {
    static const RuEnMessages m = {"Другие игры от Quillgate", "Quillgate another games"};
    return m;
}

const Messages& InterfaceTexts::notEnoughCoins() {
    static const Messages m = {
        "У вас нехватает монет!",
        "You have not enough coins!",
        "你没有足够的硬币！",
        "당신은 동전이 충분하지 않습니다!",
        "あなたは十分なコインがありません！",
        "¡No tienes suficientes monedas!",
        "Você não tem moedas suficientes!",
        "Vous n'avez pas assez de pièces!",
        "Sie haben nicht genug Münzen!",
    };
    return m;
}

const Messages& InterfaceTexts::soldFor() {
    static const Messages m = {" продан за ", " has sold for ", " 成功售罄 ", " 성공적으로 판매 된 ", " 販売に成功しました ", " vendido por ", " vendido por ", " vendu pour ", " verkauft für "};
    return m;
}

const Messages& InterfaceTexts::youHaveGot() {
    static const Messages m = {"Вы получили ", "You have got ", "你有 ", "당신 ", "あなたは ", "Usted tiene ", "Você recebeu ", "Vous avez reçu ", "Sie haben "};
    return m;
}

const Messages& InterfaceTexts::noConnection() {
    static const Messages m = {
        "Отсутствует подключение к Google Play Services",
        "No connection to Google Play Services",
        "没有连接到 Google Play Services",
        "에 연결 없음 Google Play Services",
        "関係無しへの Google Play Services",
        "Sin conexión a los servicios de Google Play",
        "Nenhuma conexão com o Google Play Services",
        "Pas de connexion aux services Google Play",
        "Keine Verbindung zu den Google Play-Diensten",
    };
    return m;
}

const Messages& InterfaceTexts::noSuchCode() {
    static const Messages m = {
        "Такого промокода не существует",
        "There is no such promotional code.",
        "没有这样的促销代码。",
        "그러한 프로모션 코드는 없습니다.",
        "そのようなプロモーションコードはありません。",
        "No existe tal código promocional.",
        "Não existe tal código promocional.",
        "Il n'y a pas de tel code promotionnel.",
        "Es gibt keinen solchen Werbecode.",
    };
    return m;
}

const Messages& InterfaceTexts::alreadyUsed() {
    static const Messages m = {
        "Вы уже использовали данный промокод",
        "You have already used this promotional code.",
        "您已使用此促销代码。",
        "이미이 프로모션 코드를 사용하셨습니다.",
        "このプロモーションコードは既に使用されています。",
        "Ya has utilizado este código promocional.",
        "Você já usou este código promocional.",
        "Vous avez déjà utilisé ce code promotionnel.",
        "Sie haben diesen Aktionscode bereits verwendet.",
    };
    return m;
}

// The French and Japanese texts end without a space: the amount follows the plus sign directly.
const Messages& InterfaceTexts::codeUsed() {
    static const Messages m = {
        "Поздравляем! Вы успешно использовали ваш промокод! + ",
        "Congratulations! You have successfully used your promotional code! + ",
        "恭喜！您已成功使用促销代码！+ ",
        "축하합니다. 프로모션 코드를 성공적으로 사용하셨습니다! + ",
        "「おめでとうございます。プロモーションコードの使用に成功しました。+",
        "¡Felicidades! ¡Ha utilizado con éxito su código promocional! + ",
        "Parabéns! Você usou seu código promocional com sucesso! + ",
        "Félicitations!Vous avez utilisé votre code promotionnel avec succès!+",
        "Herzlichen Glückwunsch! Sie haben Ihren Aktionscode erfolgreich verwendet! + ",
    };
    return m;
}

const Messages& InterfaceTexts::rankUp() {
    static const Messages m = {
        "Поздравляем! Ваш ранг повысился! ",
        "Congratulations! Your rank has gone up! ",
        "恭喜！ 你的排名上升了！ ",
        "축하해! 당신의 계급이 올라갔습니다! ",
        "おめでとうございます。 あなたのランクは上がっています！ ",
        "Enhorabuena Tu rango ha subido! ",
        "Parabéns! Sua classificação subiu! ",
        "Félicitations! Votre rang a augmenté! ",
        "Glückwunsch! Dein Rang ist gestiegen! ",
    };
    return m;
}
// clang-format on

// ---- the account: signing in, the device's identity, moving to another device ----
// The names of the controls in the messages are the labels of accountRows(), word for word.
// clang-format off
const QList<InterfaceTexts::Row>& InterfaceTexts::accountRows() {
    static const QList<Row> table = {
        // the profile's control that makes a transfer code
        {"movetxt", Single, {
            "Перенести аккаунт",  // Russian
            "Move my account",  // English
            "转移账号",  // Chinese
            "계정 이전",  // Korean
            "アカウント引き継ぎ",  // Japanese
            "Traspasar la cuenta",  // Spanish
            "Transferir a conta",  // Portuguese
            "Transférer le compte",  // French
            "Konto übertragen",  // German
        }},
        // heading of the panel that shows the code
        {"movetitle", Single, {
            "Перенос аккаунта на другое устройство",  // Russian
            "Move your account to another device",  // English
            "将账号转移到其他设备",  // Chinese
            "다른 기기로 계정 이전",  // Korean
            "別の端末にアカウントを引き継ぐ",  // Japanese
            "Pasa tu cuenta a otro dispositivo",  // Spanish
            "Passe sua conta para outro dispositivo",  // Portuguese
            "Transférer votre compte sur un autre appareil",  // French
            "Konto auf ein anderes Gerät übertragen",  // German
        }},
        // what to do with the code, under it
        {"movehint", Single, {
            "На новом устройстве нажмите «У меня есть код переноса» на экране входа и введите этот код. Он действует один раз. Кто введёт код, получит ваш аккаунт: никому его не показывайте.",  // Russian
            "On the new device, press «I have a transfer code» on the sign-in screen and enter this code. It works once. Whoever enters it gets your account: show it to nobody.",  // English
            "在新设备的登录界面点击“我有转移代码”，然后输入此代码。代码只能使用一次。输入代码的人将获得您的账号：请勿给任何人看。",  // Chinese
            "새 기기의 로그인 화면에서 «이전 코드가 있어요»를 누르고 이 코드를 입력하세요. 코드는 한 번만 쓸 수 있습니다. 코드를 입력한 사람이 계정을 가져가니 아무에게도 보여 주지 마세요.",  // Korean
            "新しい端末のサインイン画面で「引き継ぎコードを入力」を押し、このコードを入力してください。コードは一度だけ使えます。入力した人があなたのアカウントを受け取るので、誰にも見せないでください。",  // Japanese
            "En el dispositivo nuevo, pulsa «Tengo un código de traspaso» en la pantalla de inicio e introduce este código. Sirve una sola vez. Quien lo introduzca se queda con tu cuenta: no se lo enseñes a nadie.",  // Spanish
            "No novo dispositivo, toque em «Tenho um código de transferência» na tela de entrada e digite este código. Ele vale uma única vez. Quem digitá-lo fica com a sua conta: não o mostre a ninguém.",  // Portuguese
            "Sur le nouvel appareil, appuyez sur « J'ai un code de transfert » sur l'écran de connexion et saisissez ce code. Il ne sert qu'une fois. Quiconque le saisit obtient votre compte : ne le montrez à personne.",  // French
            "Tippe auf dem neuen Gerät im Anmeldebildschirm auf »Ich habe einen Übertragungscode« und gib diesen Code ein. Er gilt nur einmal. Wer ihn eingibt, bekommt dein Konto: Zeig ihn niemandem.",  // German
        }},
        // the sign-in panel's control that opens the code entry
        {"codeopentxt", Single, {
            "У меня есть код переноса",  // Russian
            "I have a transfer code",  // English
            "我有转移代码",  // Chinese
            "이전 코드가 있어요",  // Korean
            "引き継ぎコードを入力",  // Japanese
            "Tengo un código de traspaso",  // Spanish
            "Tenho um código de transferência",  // Portuguese
            "J'ai un code de transfert",  // French
            "Ich habe einen Übertragungscode",  // German
        }},
        // the control that sends the code
        {"codesendtxt", Single, {
            "Перенести сюда",  // Russian
            "Move it here",  // English
            "转移到本机",  // Chinese
            "이 기기로 가져오기",  // Korean
            "この端末に引き継ぐ",  // Japanese
            "Traer aquí",  // Spanish
            "Trazer para cá",  // Portuguese
            "Transférer ici",  // French
            "Hierher übertragen",  // German
        }},
        // the control that starts a new account once the old one could not be recovered
        {"newgametxt", Single, {
            "Начать новую игру на этом устройстве",  // Russian
            "Start a new game on this device",  // English
            "在本机开始新游戏",  // Chinese
            "이 기기에서 새 게임 시작",  // Korean
            "この端末で新しく始める",  // Japanese
            "Empezar una partida nueva aquí",  // Spanish
            "Começar um jogo novo aqui",  // Portuguese
            "Nouvelle partie sur cet appareil",  // French
            "Neues Spiel auf diesem Gerät",  // German
        }},
    };
    return table;
}

const Messages& InterfaceTexts::signInUnreachable() {
    static const Messages m = {
        "Не удалось связаться с сервером. Ваш прогресс в безопасности на сервере, ничего не изменено. Проверьте подключение и снова нажмите «Подключиться».",
        "The server could not be reached. Your progress is safe on the server and nothing was changed. Check your connection and press «Connect» again.",
        "无法连接到服务器。您的进度安全地保存在服务器上，没有任何改动。请检查网络连接，然后再次点击“连接”。",
        "서버에 연결할 수 없습니다. 진행 상황은 서버에 안전하게 보관되어 있으며 아무것도 바뀌지 않았습니다. 연결을 확인한 뒤 «연결»을 다시 누르세요.",
        "サーバーに接続できませんでした。進行状況はサーバーに安全に保存されており、何も変更されていません。接続を確認して、もう一度「接続」を押してください。",
        "No se pudo contactar con el servidor. Tu progreso está a salvo en el servidor y no se ha cambiado nada. Comprueba la conexión y pulsa «Conectar» de nuevo.",
        "Não foi possível contatar o servidor. Seu progresso está seguro no servidor e nada foi alterado. Verifique a conexão e toque em «Conectar» novamente.",
        "Impossible de joindre le serveur. Votre progression est en sécurité sur le serveur et rien n'a été modifié. Vérifiez votre connexion et appuyez de nouveau sur « Se connecter ».",
        "Der Server ist nicht erreichbar. Dein Fortschritt ist auf dem Server sicher, nichts wurde verändert. Prüfe die Verbindung und tippe erneut auf »Verbinden«.",
    };
    return m;
}

const Messages& InterfaceTexts::keyMismatch() {
    static const Messages m = {
        "Ключ этого устройства больше не подходит к вашему аккаунту: он повреждён или заменён здесь, либо аккаунт перенесён на другое устройство. Ваш прогресс на сервере не тронут. Чтобы играть здесь, нажмите «Перенести аккаунт» в профиле устройства с аккаунтом и введите код через «У меня есть код переноса» или напишите в поддержку, указав ваш ID игрока: %1",
        "This device's key no longer matches your account: it was damaged or replaced here, or the account was moved to another device. Your progress on the server is untouched. To play here, press «Move my account» in the profile of the device that has the account and enter the code with «I have a transfer code», or write to support with your player ID: %1",
        "此设备的密钥与您的账号不再匹配：密钥在本机已损坏或被替换，或者账号已转移到另一台设备。您在服务器上的进度丝毫未动。要在这里游戏，请在拥有该账号的设备的个人资料中点击“转移账号”，再在这里通过“我有转移代码”输入代码；或者联系客服并提供您的玩家 ID：%1",
        "이 기기의 키가 더 이상 계정과 맞지 않습니다. 이 기기에서 키가 손상되었거나 교체되었거나, 계정이 다른 기기로 이전되었습니다. 서버의 진행 상황은 그대로입니다. 여기서 플레이하려면 계정이 있는 기기의 프로필에서 «계정 이전»을 눌러 코드를 받고 «이전 코드가 있어요»로 입력하거나, 플레이어 ID와 함께 고객 지원에 문의하세요: %1",
        "この端末のキーがアカウントと一致しなくなりました。この端末でキーが破損・交換されたか、アカウントが別の端末に移されました。サーバー上の進行状況はそのままです。ここで遊ぶには、アカウントのある端末のプロフィールで「アカウント引き継ぎ」を押してコードを取得し、「引き継ぎコードを入力」から入力するか、プレイヤーIDを添えてサポートにご連絡ください：%1",
        "La clave de este dispositivo ya no coincide con tu cuenta: se dañó o se sustituyó aquí, o la cuenta se trasladó a otro dispositivo. Tu progreso en el servidor está intacto. Para jugar aquí, pulsa «Traspasar la cuenta» en el perfil del dispositivo que tiene la cuenta e introduce el código con «Tengo un código de traspaso», o escribe a soporte con tu ID de jugador: %1",
        "A chave deste dispositivo não corresponde mais à sua conta: foi danificada ou substituída aqui, ou a conta foi transferida para outro dispositivo. Seu progresso no servidor está intacto. Para jogar aqui, toque em «Transferir a conta» no perfil do dispositivo que tem a conta e digite o código em «Tenho um código de transferência», ou escreva ao suporte com seu ID de jogador: %1",
        "La clé de cet appareil ne correspond plus à votre compte : elle a été endommagée ou remplacée ici, ou le compte a été transféré sur un autre appareil. Votre progression sur le serveur est intacte. Pour jouer ici, appuyez sur « Transférer le compte » dans le profil de l'appareil qui a le compte et saisissez le code avec « J'ai un code de transfert », ou écrivez au support avec votre identifiant de joueur : %1",
        "Der Schlüssel dieses Geräts passt nicht mehr zu deinem Konto: Er wurde hier beschädigt oder ersetzt, oder das Konto wurde auf ein anderes Gerät übertragen. Dein Fortschritt auf dem Server ist unberührt. Um hier zu spielen, tippe im Profil des Geräts mit dem Konto auf »Konto übertragen« und gib den Code über »Ich habe einen Übertragungscode« ein – oder schreib dem Support mit deiner Spieler-ID: %1",
    };
    return m;
}

const Messages& InterfaceTexts::accountLost() {
    static const Messages m = {
        "Не удалось восстановить ваш аккаунт на этом устройстве: файлы, по которым он определяется, повреждены. Ваш прогресс на сервере в безопасности. Чтобы вернуть его, нажмите «Перенести аккаунт» в профиле другого устройства с вашим аккаунтом и введите код через «У меня есть код переноса» или напишите в поддержку, указав ваш ID игрока. Новую игру начинайте, только если раньше не играли.",
        "Your account could not be recovered on this device: the files that name it are damaged. Your progress on the server is safe. To get it back, press «Move my account» in the profile of another device that has your account and enter the code with «I have a transfer code», or write to support with your player ID. Start a new game only if you have never played before.",
        "无法在本机恢复您的账号：标识账号的文件已损坏。您在服务器上的进度是安全的。要找回账号，请在另一台拥有该账号的设备的个人资料中点击“转移账号”，再在这里通过“我有转移代码”输入代码；或者联系客服并提供您的玩家 ID。只有从未玩过时才开始新游戏。",
        "이 기기에서 계정을 복구할 수 없습니다. 계정을 가리키는 파일이 손상되었습니다. 서버의 진행 상황은 안전합니다. 되찾으려면 계정이 있는 다른 기기의 프로필에서 «계정 이전»을 눌러 코드를 받고 여기서 «이전 코드가 있어요»로 입력하거나, 플레이어 ID와 함께 고객 지원에 문의하세요. 처음 플레이하는 경우에만 새 게임을 시작하세요.",
        "この端末ではアカウントを復元できませんでした。アカウントを示すファイルが破損しています。サーバー上の進行状況は無事です。取り戻すには、アカウントのある別の端末のプロフィールで「アカウント引き継ぎ」を押してコードを取得し、ここで「引き継ぎコードを入力」から入力するか、プレイヤーIDを添えてサポートにご連絡ください。初めて遊ぶ場合のみ、新しく始めてください。",
        "No se pudo recuperar tu cuenta en este dispositivo: los archivos que la identifican están dañados. Tu progreso en el servidor está a salvo. Para recuperarla, pulsa «Traspasar la cuenta» en el perfil de otro dispositivo con tu cuenta e introduce el código con «Tengo un código de traspaso», o escribe a soporte con tu ID de jugador. Empieza una partida nueva solo si nunca has jugado.",
        "Não foi possível recuperar sua conta neste dispositivo: os arquivos que a identificam estão danificados. Seu progresso no servidor está seguro. Para recuperá-la, toque em «Transferir a conta» no perfil de outro dispositivo com sua conta e digite o código em «Tenho um código de transferência», ou escreva ao suporte com seu ID de jogador. Comece um jogo novo só se nunca jogou antes.",
        "Impossible de récupérer votre compte sur cet appareil : les fichiers qui l'identifient sont endommagés. Votre progression sur le serveur est en sécurité. Pour la retrouver, appuyez sur « Transférer le compte » dans le profil d'un autre appareil qui a votre compte et saisissez le code avec « J'ai un code de transfert », ou écrivez au support avec votre identifiant de joueur. Ne commencez une nouvelle partie que si vous n'avez jamais joué.",
        "Dein Konto konnte auf diesem Gerät nicht wiederhergestellt werden: Die Dateien, die es benennen, sind beschädigt. Dein Fortschritt auf dem Server ist sicher. Um es zurückzuholen, tippe im Profil eines anderen Geräts mit deinem Konto auf »Konto übertragen« und gib den Code hier über »Ich habe einen Übertragungscode« ein – oder schreib dem Support mit deiner Spieler-ID. Starte nur dann ein neues Spiel, wenn du noch nie gespielt hast.",
    };
    return m;
}

const Messages& InterfaceTexts::codeValidUntil() {
    static const Messages m = {
        "Действует до %1, один раз.",
        "Valid until %1, for one use.",
        "有效期至 %1，仅可使用一次。",
        "%1까지 한 번만 사용할 수 있습니다.",
        "%1まで有効、1回限り。",
        "Válido hasta las %1, un solo uso.",
        "Válido até %1, uso único.",
        "Valable jusqu'à %1, une seule fois.",
        "Gültig bis %1, nur einmal.",
    };
    return m;
}

const Messages& InterfaceTexts::tooManyCodes() {
    static const Messages m = {
        "За этот час запрошено слишком много кодов. Попробуйте позже.",
        "You have asked for too many codes this hour. Try again later.",
        "本小时内请求的代码过多，请稍后再试。",
        "이번 한 시간 동안 코드를 너무 많이 요청했습니다. 나중에 다시 시도하세요.",
        "この1時間にコードを要求しすぎました。しばらくしてからお試しください。",
        "Has pedido demasiados códigos en esta hora. Inténtalo más tarde.",
        "Você pediu códigos demais nesta hora. Tente mais tarde.",
        "Vous avez demandé trop de codes cette heure-ci. Réessayez plus tard.",
        "Du hast in dieser Stunde zu viele Codes angefordert. Versuch es später noch einmal.",
    };
    return m;
}

const Messages& InterfaceTexts::notOnServerYet() {
    static const Messages m = {
        "Вашего аккаунта ещё нет на сервере: сначала войдите.",
        "Your account is not on the server yet: sign in first.",
        "服务器上还没有您的账号：请先登录。",
        "서버에 아직 계정이 없습니다. 먼저 로그인하세요.",
        "サーバーにまだアカウントがありません。先にサインインしてください。",
        "Tu cuenta aún no está en el servidor: inicia sesión primero.",
        "Sua conta ainda não está no servidor: entre primeiro.",
        "Votre compte n'est pas encore sur le serveur : connectez-vous d'abord.",
        "Dein Konto ist noch nicht auf dem Server: Melde dich zuerst an.",
    };
    return m;
}

const Messages& InterfaceTexts::codeMalformed() {
    static const Messages m = {
        "Код переноса состоит из 12 букв и цифр, например K7QF-3MZD-9TXA.",
        "A transfer code has 12 letters and digits, like K7QF-3MZD-9TXA.",
        "转移代码由 12 个字母和数字组成，例如 K7QF-3MZD-9TXA。",
        "이전 코드는 K7QF-3MZD-9TXA처럼 영문자와 숫자 12자입니다.",
        "引き継ぎコードは K7QF-3MZD-9TXA のような英数字12文字です。",
        "Un código de traspaso tiene 12 letras y cifras, como K7QF-3MZD-9TXA.",
        "Um código de transferência tem 12 letras e algarismos, como K7QF-3MZD-9TXA.",
        "Un code de transfert compte 12 lettres et chiffres, par exemple K7QF-3MZD-9TXA.",
        "Ein Übertragungscode hat 12 Buchstaben und Ziffern, etwa K7QF-3MZD-9TXA.",
    };
    return m;
}

const Messages& InterfaceTexts::codeUnknown() {
    static const Messages m = {
        "Этот код недействителен. Проверьте его или запросите новый на старом устройстве: код действует один раз, а новый код заменяет прежний.",
        "This code is not valid. Check it, or ask for a new one on your old device: a code works once, and a newer one replaces it.",
        "此代码无效。请检查，或在旧设备上获取新代码：每个代码只能使用一次，新代码会取代旧代码。",
        "유효하지 않은 코드입니다. 다시 확인하거나 이전 기기에서 새 코드를 받으세요. 코드는 한 번만 쓸 수 있고, 새 코드를 받으면 이전 코드는 무효가 됩니다.",
        "このコードは無効です。確認するか、元の端末で新しいコードを取得してください。コードは一度だけ使え、新しいコードを出すと前のコードは無効になります。",
        "Este código no es válido. Revísalo o pide uno nuevo en tu dispositivo anterior: cada código sirve una vez y uno nuevo sustituye al anterior.",
        "Este código não é válido. Confira-o ou peça um novo no seu dispositivo antigo: cada código vale uma vez, e um novo substitui o anterior.",
        "Ce code n'est pas valable. Vérifiez-le ou demandez-en un nouveau sur votre ancien appareil : un code ne sert qu'une fois et un nouveau remplace le précédent.",
        "Dieser Code ist ungültig. Prüfe ihn oder hol dir auf deinem alten Gerät einen neuen: Ein Code gilt nur einmal, und ein neuer ersetzt den alten.",
    };
    return m;
}

const Messages& InterfaceTexts::codeExpired() {
    static const Messages m = {
        "Срок действия кода истёк: код действует 15 минут. Запросите новый на старом устройстве.",
        "This code has expired: a code lasts 15 minutes. Ask for a new one on your old device.",
        "此代码已过期：代码有效期为 15 分钟。请在旧设备上获取新代码。",
        "코드가 만료되었습니다. 코드는 15분 동안만 유효합니다. 이전 기기에서 새 코드를 받으세요.",
        "このコードは期限切れです。コードの有効期限は15分です。元の端末で新しいコードを取得してください。",
        "Este código ha caducado: un código dura 15 minutos. Pide uno nuevo en tu dispositivo anterior.",
        "Este código expirou: um código dura 15 minutos. Peça um novo no seu dispositivo antigo.",
        "Ce code a expiré : un code est valable 15 minutes. Demandez-en un nouveau sur votre ancien appareil.",
        "Dieser Code ist abgelaufen: Ein Code gilt 15 Minuten. Hol dir auf deinem alten Gerät einen neuen.",
    };
    return m;
}

const Messages& InterfaceTexts::tooManyAttempts() {
    static const Messages m = {
        "Слишком много попыток. Подождите 15 минут и попробуйте снова.",
        "Too many attempts. Wait 15 minutes and try again.",
        "尝试次数过多。请等待 15 分钟后再试。",
        "시도 횟수가 너무 많습니다. 15분 후에 다시 시도하세요.",
        "試行回数が多すぎます。15分待ってからもう一度お試しください。",
        "Demasiados intentos. Espera 15 minutos y vuelve a intentarlo.",
        "Tentativas demais. Aguarde 15 minutos e tente de novo.",
        "Trop de tentatives. Patientez 15 minutes et réessayez.",
        "Zu viele Versuche. Warte 15 Minuten und versuch es dann noch einmal.",
    };
    return m;
}

const Messages& InterfaceTexts::accountMovedHere() {
    static const Messages m = {
        "Ваш аккаунт перенесён на это устройство. Вход…",
        "Your account has moved to this device. Signing in…",
        "您的账号已转移到本机。正在登录…",
        "계정이 이 기기로 이전되었습니다. 로그인 중…",
        "アカウントをこの端末に引き継ぎました。サインイン中…",
        "Tu cuenta ya está en este dispositivo. Iniciando sesión…",
        "Sua conta foi transferida para este dispositivo. Entrando…",
        "Votre compte est maintenant sur cet appareil. Connexion…",
        "Dein Konto ist jetzt auf diesem Gerät. Anmeldung …",
    };
    return m;
}

const Messages& InterfaceTexts::transferNoConnection() {
    static const Messages m = {
        "Нет связи с сервером. Проверьте Интернет и попробуйте ещё раз.",
        "No connection to the server. Check the Internet and try again.",
        "无法连接服务器。请检查网络后重试。",
        "서버에 연결되지 않았습니다. 인터넷을 확인하고 다시 시도하세요.",
        "サーバーに接続できません。インターネットを確認して、もう一度お試しください。",
        "Sin conexión con el servidor. Comprueba Internet y vuelve a intentarlo.",
        "Sem conexão com o servidor. Verifique a Internet e tente de novo.",
        "Pas de connexion au serveur. Vérifiez Internet et réessayez.",
        "Keine Verbindung zum Server. Prüfe das Internet und versuch es noch einmal.",
    };
    return m;
}
// clang-format on
