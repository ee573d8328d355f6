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
