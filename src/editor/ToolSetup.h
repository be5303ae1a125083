#pragma once
// The panel values a new object takes, written once per object family and
// named by the tool's line of the tool table (ToolTable.cpp). The drawing
// objects lie below the editor and know nothing of its panels, so the steps
// that hand an object its values belong to the editor; each is typed by the
// family's class, and the editor reaches it through the tool's entry alone,
// never by asking what class its object is.

class Bitmap;
class OL_DrawItem;
class O_Scale;
class SquareCursor;
struct ToolEntry;
struct ToolOptions;

// The moments at which an object takes something from the editor.
class ObjectSteps {
public:
    virtual ~ObjectSteps() = default;
    // Whether the object is of the family the steps are written for; the
    // steps leave any other object alone.
    virtual bool Fits(const OL_DrawItem& item) const = 0;
    // Before the first drawing step: the panel values the object starts with.
    virtual void SetUp(OL_DrawItem& item, const ToolOptions& options, const O_Scale& scale) const = 0;
    // After the first step, for the objects placed whole by one press.
    virtual void Place(OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& options) const = 0;
    // Just before the object ends: the panel values read again at the end.
    virtual void BeforeFinish(OL_DrawItem& item, const ToolOptions& options) const = 0;
    // The brush-like objects show the window's square cursor while they are
    // drawn; none (nullptr) takes it back once the object ended.
    virtual void GiveCursor(OL_DrawItem& item, SquareCursor* cursor) const = 0;
};

// The steps of one family of objects, each one optional.
template <class T>
struct FamilyStepFunctions {
    void (*setUp)(T& item, const ToolOptions& options, const O_Scale& scale) = nullptr;
    void (*place)(T& item, Bitmap& bitmap, const ToolOptions& options) = nullptr;
    void (*beforeFinish)(T& item, const ToolOptions& options) = nullptr;
    void (*giveCursor)(T& item, SquareCursor* cursor) = nullptr;
};

// A family's steps behind the common interface. Instantiated where T is
// complete (the tool table).
template <class T>
class FamilySteps final : public ObjectSteps {
public:
    constexpr explicit FamilySteps(FamilyStepFunctions<T> steps) : steps_(steps) {}

    bool Fits(const OL_DrawItem& item) const override { return member(item) != nullptr; }
    void SetUp(OL_DrawItem& item, const ToolOptions& options, const O_Scale& scale) const override
    {
        if (T* t = member(item); t && steps_.setUp)
            steps_.setUp(*t, options, scale);
    }
    void Place(OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& options) const override
    {
        if (T* t = member(item); t && steps_.place)
            steps_.place(*t, bitmap, options);
    }
    void BeforeFinish(OL_DrawItem& item, const ToolOptions& options) const override
    {
        if (T* t = member(item); t && steps_.beforeFinish)
            steps_.beforeFinish(*t, options);
    }
    void GiveCursor(OL_DrawItem& item, SquareCursor* cursor) const override
    {
        if (T* t = member(item); t && steps_.giveCursor)
            steps_.giveCursor(*t, cursor);
    }

private:
    // Where the object meets its family's type: the editor's factory may make
    // any object under a class name (the tests' recording stand-ins), so the
    // type is checked here rather than assumed.
    static T* member(OL_DrawItem& item) { return dynamic_cast<T*>(&item); }
    static const T* member(const OL_DrawItem& item) { return dynamic_cast<const T*>(&item); }

    FamilyStepFunctions<T> steps_;
};

// The tool's steps on its new object; a tool whose object takes no panel
// values has none, and these do nothing for it.
void SetUpNewObject(const ToolEntry& tool, OL_DrawItem& item, const ToolOptions& options, const O_Scale& scale);
void PlaceAfterStart(const ToolEntry& tool, OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& options);
void SetUpBeforeFinish(const ToolEntry& tool, OL_DrawItem& item, const ToolOptions& options);
void GiveSquareCursor(const ToolEntry& tool, OL_DrawItem& item, SquareCursor* cursor);
