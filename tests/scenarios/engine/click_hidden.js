const canvas = ui.find("Canvas");
canvas.visible = false;
ui.click("demoRefill");
