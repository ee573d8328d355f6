#include "ChatTexts.h"

using localisation::Messages;

// Languages in table order: Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French,
// German.
// clang-format off
const Messages& ChatTexts::inputHint() {
    static const Messages m = {
        "Напишите сообщение…",  // Russian
        "Write a message…",  // English
        "输入消息…",  // Chinese
        "메시지를 입력하세요…",  // Korean
        "メッセージを入力…",  // Japanese
        "Escribe un mensaje…",  // Spanish
        "Escreva uma mensagem…",  // Portuguese
        "Écrivez un message…",  // French
        "Nachricht schreiben…",  // German
    };
    return m;
}

const Messages& ChatTexts::tooLong() {
    static const Messages m = {
        "Сообщение слишком длинное.",
        "Your message is too long.",
        "消息太长了。",
        "메시지가 너무 깁니다.",
        "メッセージが長すぎます。",
        "Tu mensaje es demasiado largo.",
        "Sua mensagem é longa demais.",
        "Votre message est trop long.",
        "Deine Nachricht ist zu lang.",
    };
    return m;
}

const Messages& ChatTexts::tooFast() {
    static const Messages m = {
        "Вы отправляете сообщения слишком часто. Подождите несколько секунд.",
        "You are sending messages too fast. Wait a few seconds.",
        "你发送消息太快了，请稍等几秒。",
        "메시지를 너무 빨리 보내고 있습니다. 몇 초 기다려 주세요.",
        "メッセージの送信が速すぎます。数秒お待ちください。",
        "Envías mensajes demasiado rápido. Espera unos segundos.",
        "Você está enviando mensagens rápido demais. Aguarde alguns segundos.",
        "Vous envoyez des messages trop vite. Patientez quelques secondes.",
        "Du sendest zu schnell. Warte ein paar Sekunden.",
    };
    return m;
}

const Messages& ChatTexts::noTarget() {
    static const Messages m = {
        "Игрока с таким именем нет. Напишите имя, дефис и сообщение.",
        "No player goes by that name. Write the name, a hyphen, then your message.",
        "没有叫这个名字的玩家。请写名字、连字符，然后是消息。",
        "그 이름의 플레이어가 없습니다. 이름, 하이픈, 메시지 순서로 쓰세요.",
        "その名前のプレイヤーはいません。名前、ハイフン、メッセージの順に書いてください。",
        "No hay ningún jugador con ese nombre. Escribe el nombre, un guion y tu mensaje.",
        "Não há jogador com esse nome. Escreva o nome, um hífen e sua mensagem.",
        "Aucun joueur ne porte ce nom. Écrivez le nom, un tiret, puis votre message.",
        "Kein Spieler heißt so. Schreib den Namen, einen Bindestrich und deine Nachricht.",
    };
    return m;
}

const Messages& ChatTexts::unavailable() {
    static const Messages m = {
        "Чат сейчас недоступен. Попробуйте позже.",
        "The chat is unavailable right now. Try again later.",
        "聊天暂时不可用，请稍后再试。",
        "지금은 채팅을 사용할 수 없습니다. 나중에 다시 시도하세요.",
        "現在チャットは利用できません。後でもう一度お試しください。",
        "El chat no está disponible ahora. Inténtalo más tarde.",
        "O chat está indisponível agora. Tente mais tarde.",
        "Le chat est indisponible pour le moment. Réessayez plus tard.",
        "Der Chat ist gerade nicht erreichbar. Versuche es später noch einmal.",
    };
    return m;
}

const Messages& ChatTexts::accountRefused() {
    static const Messages m = {
        "Чат не смог подтвердить ваш аккаунт. Откройте чат позже.",
        "The chat could not confirm your account. Open the chat again later.",
        "聊天无法验证你的账号，请稍后重新打开聊天。",
        "채팅에서 계정을 확인할 수 없습니다. 나중에 채팅을 다시 여세요.",
        "チャットでアカウントを確認できませんでした。後でもう一度チャットを開いてください。",
        "El chat no pudo confirmar tu cuenta. Vuelve a abrir el chat más tarde.",
        "O chat não conseguiu confirmar sua conta. Abra o chat novamente mais tarde.",
        "Le chat n'a pas pu confirmer votre compte. Rouvrez le chat plus tard.",
        "Der Chat konnte dein Konto nicht bestätigen. Öffne den Chat später noch einmal.",
    };
    return m;
}

const Messages& ChatTexts::nameRefused() {
    static const Messages m = {
        "Чат не принимает ваше имя. Измените его в профиле.",
        "The chat does not accept your name. Change it in the profile.",
        "聊天不接受你的名字，请在个人资料中修改。",
        "채팅에서 이 이름을 사용할 수 없습니다. 프로필에서 이름을 바꾸세요.",
        "この名前はチャットで使えません。プロフィールで変更してください。",
        "El chat no acepta tu nombre. Cámbialo en el perfil.",
        "O chat não aceita seu nome. Altere-o no perfil.",
        "Le chat n'accepte pas votre nom. Changez-le dans le profil.",
        "Der Chat akzeptiert deinen Namen nicht. Ändere ihn im Profil.",
    };
    return m;
}

const Messages& ChatTexts::tooManyDevices() {
    static const Messages m = {
        "Чат уже открыт на слишком многих ваших устройствах.",
        "The chat is already open on too many of your devices.",
        "你的聊天已在太多设备上打开。",
        "이미 너무 많은 기기에서 채팅이 열려 있습니다.",
        "チャットはすでに多くの端末で開かれています。",
        "El chat ya está abierto en demasiados dispositivos tuyos.",
        "O chat já está aberto em dispositivos demais da sua conta.",
        "Le chat est déjà ouvert sur trop de vos appareils.",
        "Der Chat ist schon auf zu vielen deiner Geräte offen.",
    };
    return m;
}
// clang-format on

const Messages& ChatTexts::refusal(const QString& reason) {
    if (reason == QLatin1String("too long"))
        return tooLong();
    if (reason == QLatin1String("rate"))
        return tooFast();
    if (reason == QLatin1String("target"))
        return noTarget();
    if (reason == QLatin1String("auth"))
        return accountRefused();
    if (reason == QLatin1String("name"))
        return nameRefused();
    if (reason == QLatin1String("limit"))
        return tooManyDevices();
    return unavailable();
}
