#include "NameTexts.h"

using localisation::Messages;

// Languages in table order: Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French,
// German.
// clang-format off
const Messages& NameTexts::free() {
    static const Messages m = {
        "Это имя свободно.",
        "This name is free.",
        "这个名字可以使用。",
        "사용할 수 있는 이름입니다.",
        "この名前は使えます。",
        "Este nombre está libre.",
        "Este nome está livre.",
        "Ce nom est libre.",
        "Dieser Name ist frei.",
    };
    return m;
}

const Messages& NameTexts::taken() {
    static const Messages m = {
        "Это имя уже занято другим игроком.",
        "This name is taken by another player.",
        "这个名字已被其他玩家使用。",
        "다른 플레이어가 이미 쓰고 있는 이름입니다.",
        "この名前は他のプレイヤーが使っています。",
        "Otro jugador ya tiene este nombre.",
        "Outro jogador já usa este nome.",
        "Ce nom est déjà pris par un autre joueur.",
        "Diesen Namen hat schon ein anderer Spieler.",
    };
    return m;
}

const Messages& NameTexts::reserved() {
    static const Messages m = {
        "Имена вида «Player #12AB» даются игрокам без имени.",
        "Names like “Player #12AB” are for players without a name.",
        "“Player #12AB”这类名字留给没有名字的玩家。",
        "“Player #12AB” 같은 이름은 이름이 없는 플레이어용입니다.",
        "「Player #12AB」のような名前は、名前のないプレイヤー用です。",
        "Los nombres como «Player #12AB» son para jugadores sin nombre.",
        "Nomes como “Player #12AB” são para jogadores sem nome.",
        "Les noms comme « Player #12AB » sont pour les joueurs sans nom.",
        "Namen wie „Player #12AB“ sind für Spieler ohne Namen.",
    };
    return m;
}

const Messages& NameTexts::invalid() {
    static const Messages m = {
        "Это имя нельзя использовать. Выберите другое.",
        "This name cannot be used. Choose another one.",
        "不能使用这个名字，请换一个。",
        "이 이름은 사용할 수 없습니다. 다른 이름을 고르세요.",
        "この名前は使えません。別の名前を選んでください。",
        "No se puede usar este nombre. Elige otro.",
        "Este nome não pode ser usado. Escolha outro.",
        "Ce nom ne peut pas être utilisé. Choisissez-en un autre.",
        "Diesen Namen kannst du nicht nehmen. Wähle einen anderen.",
    };
    return m;
}

const Messages& NameTexts::unchecked() {
    static const Messages m = {
        "Не удалось проверить имя. Ваше имя не изменилось.",
        "The name could not be checked. Your name has not changed.",
        "无法检查这个名字。你的名字没有改变。",
        "이름을 확인할 수 없습니다. 이름은 바뀌지 않았습니다.",
        "名前を確認できませんでした。名前は変わっていません。",
        "No se pudo comprobar el nombre. Tu nombre no ha cambiado.",
        "Não foi possível verificar o nome. Seu nome não mudou.",
        "Le nom n'a pas pu être vérifié. Votre nom n'a pas changé.",
        "Der Name ließ sich nicht prüfen. Dein Name bleibt unverändert.",
    };
    return m;
}
// clang-format on
