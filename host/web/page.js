// The page around the instrument: its controls, the keyboard, the wheel over
// the knob, the LCD's menu and the fit to the viewport. What the user does
// is only queued here; the instrument's side (web_panel.cpp) takes the queue
// between two loop passes, as the window handles its events, and gives the
// browser its turns through turn().
const Qvx7Page = (() => {
    const FormWidth = 621;
    const FormHeight = 404;
    // The instrument's side reads an event as control index * EventValues + value.
    const EventValues = 65536;
    // One notch of a mouse wheel, in eighths of a degree (wheelDelta's unit).
    const WheelNotch = 120;

    const element = id => document.getElementById(id);
    const form = element('Form1');
    const lcd = element('LcdCanvas');
    const lcdContext = lcd.getContext('2d');
    const lamp = element('Shape1');
    const valueLabels = ['Label13', 'Label3', 'Label5'].map(element);
    const menu = element('LcdMenu');

    const queue = [];
    // How many events the user has given and the instrument's side has taken:
    // the tests know from them when what they did has reached the instrument.
    let posted = 0;
    let taken = 0;
    let wake = null;    // ends an idle wait early when the user does something
    let resume = null;  // ends a turn that only lets the browser run its tasks
    // A message comes back within the same turn of the event loop, without
    // the few milliseconds' delay a browser imposes on repeated timeouts.
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
        const then = resume;
        resume = null;
        then();
    };

    const post = event => {
        queue.push(event);
        ++posted;
        if (wake) {
            wake();
        }
    };

    // The instrument's five keys as the window offers them: the control whose
    // click delivers the key, the keyboard's keys that click it (KeyboardEvent.key),
    // whether a held key clicks again as a knob turns on, and the tool tip.
    const PanelKeys = [
        { id: 'Image3', keys: ['F1'], repeats: false, tip: 'Left push button (F1)' },
        { id: 'Image6', keys: ['F2'], repeats: false, tip: 'Right push button (F2)' },
        { id: 'Image5', keys: ['Enter', ' '], repeats: false,
          tip: 'Press the knob (Enter or Space); the mouse wheel over it turns it' },
        { id: 'Button3', keys: ['PageUp', '+'], repeats: true, tip: 'Turn the knob clockwise (Page Up or +)' },
        { id: 'Button4', keys: ['PageDown', '-'], repeats: true, tip: 'Turn the knob anticlockwise (Page Down or -)' },
    ];

    // The keys act wherever the focus is, even on a button or a check box that
    // would take Enter or Space for itself; Shift makes + on many keyboards,
    // any other modifier makes a different key. Releases are taken too, so a
    // focused control never sees half a key stroke.
    const onKey = event => {
        if (event.ctrlKey || event.altKey || event.metaKey) {
            return;
        }
        const key = PanelKeys.find(candidate => candidate.keys.includes(event.key));
        if (!key) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        if (event.type === 'keydown' && (!event.repeat || key.repeats)) {
            element(key.id).click();
        }
    };

    // Positive as the wheel turns away from the user, a notch a step; a
    // touchpad sends less at a time, and turning back starts a new notch.
    let wheelAngle = 0;
    const onWheel = event => {
        event.preventDefault();
        const angle = event.wheelDeltaY !== undefined ? event.wheelDeltaY
                                                      : -event.deltaY * (event.deltaMode === 1 ? 40 : 1);
        if (angle === 0) {
            return;
        }
        if ((angle > 0) !== (wheelAngle > 0)) {
            wheelAngle = 0;
        }
        for (wheelAngle += angle; wheelAngle >= WheelNotch; wheelAngle -= WheelNotch) {
            element('Button3').click();
        }
        for (; wheelAngle <= -WheelNotch; wheelAngle += WheelNotch) {
            element('Button4').click();
        }
    };

    // The panel's scale in the viewport: 1 at the window's own size. Each
    // display pixel covers whole screen pixels where that costs little room.
    // The viewport is measured without the browser's own zoom, which a phone
    // applies to a page wider than its screen.
    let scale = 1;
    const fit = () => {
        const { clientWidth: width, clientHeight: height } = document.documentElement;
        const fitted = Math.min(width / FormWidth, height / FormHeight);
        const ratio = devicePixelRatio || 1;
        const whole = Math.floor(fitted * 2 * ratio) / (2 * ratio);
        scale = whole >= 0.9 * fitted ? whole : fitted;
        form.style.transform = scale === 1 ? '' : `scale(${scale})`;
        form.style.left = `${Math.max(0, Math.floor((width - FormWidth * scale) / 2))}px`;
        form.style.top = `${Math.max(0, Math.floor((height - FormHeight * scale) / 2))}px`;
    };

    // The display as the LCD shows it, at its own size or four times it: the
    // canvas holds it at twice its size, each display pixel a 2 x 2 block, so
    // scaling without smoothing gives the exact pixels.
    const saveDisplay = displayScale => {
        const picture = document.createElement('canvas');
        picture.width = (lcd.width / 2) * displayScale;
        picture.height = (lcd.height / 2) * displayScale;
        const context = picture.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(lcd, 0, 0, picture.width, picture.height);
        picture.toBlob(blob => {
            const link = document.createElement('a');
            link.href = URL.createObjectURL(blob);
            link.download = displayScale === 1 ? 'qvx7-display.png' : `qvx7-display@${displayScale}x.png`;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        }, 'image/png');
    };

    const showMenu = event => {
        event.preventDefault();
        const bounds = form.getBoundingClientRect();
        menu.style.left = `${(event.clientX - bounds.left) / scale}px`;
        menu.style.top = `${(event.clientY - bounds.top) / scale}px`;
        menu.hidden = false;
    };

    for (const key of PanelKeys) {
        element(key.id).title = key.tip;
    }
    addEventListener('keydown', onKey, true);
    addEventListener('keyup', onKey, true);
    element('Image5').addEventListener('wheel', onWheel, { passive: false });
    element('Image1').addEventListener('contextmenu', showMenu);
    for (const item of menu.children) {
        item.addEventListener('click', () => {
            menu.hidden = true;
            saveDisplay(Number(item.dataset.scale));
        });
    }
    addEventListener('pointerdown', event => {
        if (!menu.contains(event.target)) {
            menu.hidden = true;
        }
    }, true);
    addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            menu.hidden = true;
        }
    });
    addEventListener('resize', fit);
    fit();

    return {
        // What the instrument showed at the browser's last turn; the tests
        // wait on it.
        state: { frames: 0, screen: 'none', on: false },

        // A control's events reach the instrument's side as its index.
        listen(id, index) {
            const control = element(id);
            if (control.type === 'range') {
                control.addEventListener('input', () => post(index * EventValues + control.valueAsNumber));
            } else if (control.type === 'checkbox') {
                control.addEventListener('change', () => post(index * EventValues + (control.checked ? 1 : 0)));
            } else {
                control.addEventListener('click', () => post(index * EventValues));
            }
        },

        takeEvent() {
            if (queue.length === 0) {
                return -1;
            }
            ++taken;
            return queue.shift();
        },

        // Lets the browser run: for that long, or until the user does
        // something when untilEvent, or (0 ms) only for the tasks waiting now.
        turn(milliseconds, untilEvent) {
            return new Promise(then => {
                if (untilEvent && queue.length > 0) {
                    then();
                    return;
                }
                if (milliseconds <= 0) {
                    resume = then;
                    channel.port2.postMessage(null);
                    return;
                }
                const timer = setTimeout(() => {
                    wake = null;
                    then();
                }, milliseconds);
                if (untilEvent) {
                    wake = () => {
                        clearTimeout(timer);
                        wake = null;
                        then();
                    };
                }
            });
        },

        showValueLabel(label, value) {
            valueLabels[label].textContent = String(value);
        },

        showLamp(red, green, blue) {
            lamp.style.backgroundColor = `rgb(${red}, ${green}, ${blue})`;
        },

        showLcdBackground(red, green, blue) {
            element('Image1').style.backgroundColor = `rgb(${red}, ${green}, ${blue})`;
        },

        paintLcd(rgba, width, height) {
            lcdContext.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
        },

        postedEvents() {
            return posted;
        },

        // The instrument's side publishes between taking events and the
        // browser's turn, so `taken` counts every event the state has seen.
        publish(state) {
            state.taken = taken;
            this.state = state;
        },
    };
})();
